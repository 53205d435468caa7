// SPDX-License-Identifier: GPL-3.0-or-later
// The values a chart plots: the period values of a run, made by the same core
// that writes the results pane's lines, so that each is exactly the pane's.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "fuli/extended.h"
#include "fuli/simulation.h"

namespace fuli::chart {

// Why the plotted periods end before the period count.
enum class SeriesEnd {
  kComplete,  // every period of the count
  kOverflow,  // a later value (or the total) overflowed
  kCut,       // the caller's limit: the periods that reached the pane
};

struct SeriesRun {
  std::int32_t period_count = 0;  // as read from the period count text
  std::int64_t periods = 0;       // values handed out: periods 1..periods
  SeriesEnd end = SeriesEnd::kComplete;
};

// The period count, the texts read in the run's own order, so that a
// rejected text throws the Failure the run gives it.
std::int32_t period_count_of(const RunInputs& inputs);

// Runs the simulation and hands each period value, in period order, to
// each_value; stops after max_periods values. A text the core rejects throws
// its Failure before any value; an overflow ends the series at the last
// finite period instead.
SeriesRun run_series(const RunInputs& inputs, std::int64_t max_periods,
                     const std::function<void(Extended)>& each_value);

// The whole series in memory, for a window that shows any period's value.
struct Series {
  RunInputs inputs;
  SeriesRun run;
  std::vector<Extended> values;  // values[i] is period i + 1
};
Series compute_series(const RunInputs& inputs, std::int64_t max_periods);

}  // namespace fuli::chart
