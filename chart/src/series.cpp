// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuli/chart/series.h"

#include <algorithm>

#include "fuli/failure.h"
#include "fuli/number_forms.h"

namespace fuli::chart {
std::int32_t period_count_of(const RunInputs& inputs) {
  const std::int32_t count = parse_integer_text(inputs.period_count);
  if (count >= 1) {
    parse_decimal_text(inputs.rate, inputs.decimal_separator);
    parse_decimal_text(inputs.principal, inputs.decimal_separator);
  }
  return count;
}

SeriesRun run_series(const RunInputs& inputs, std::int64_t max_periods,
                     const std::function<void(Extended)>& each_value) {
  SeriesRun run;
  run.period_count = period_count_of(inputs);
  Simulation simulation(inputs);
  std::vector<Extended> block;
  std::size_t next = 0;
  try {
    for (;;) {
      if (next == block.size()) {
        block.clear();
        next = 0;
        if (simulation.append_values(block) == 0) break;
      }
      // Cut only where a value lies beyond the limit: a run that ends or
      // overflows right there ends for that reason.
      if (run.periods == max_periods) {
        run.end = SeriesEnd::kCut;
        break;
      }
      each_value(block[next++]);
      ++run.periods;
    }
  } catch (const Failure&) {
    // The texts are valid, so only an overflow stops the run; the values
    // before it are in the block.
    while (next < block.size() && run.periods < max_periods) {
      each_value(block[next++]);
      ++run.periods;
    }
    run.end = next == block.size() ? SeriesEnd::kOverflow : SeriesEnd::kCut;
  }
  return run;
}

Series compute_series(const RunInputs& inputs, std::int64_t max_periods) {
  Series series{inputs, {}, {}};
  const std::int32_t count = period_count_of(inputs);
  series.values.reserve(std::size_t(std::max<std::int64_t>(0, std::min<std::int64_t>(count, max_periods))));
  series.run = run_series(inputs, max_periods, [&](Extended v) { series.values.push_back(v); });
  return series;
}

}  // namespace fuli::chart
