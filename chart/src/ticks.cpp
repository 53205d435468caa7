// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuli/chart/ticks.h"

#include <algorithm>
#include <cmath>

#include "fuli/number_forms.h"

namespace fuli::chart {
namespace {

constexpr int kMultiples[] = {1, 2, 5};

// floor(log10(x)) for x > 0, corrected where the logarithm rounds across a power.
int decade_of(Extended x) {
  int e = int(std::floor(std::log10(x)));
  // The powers of the core's tables are exact or nearest; beyond the normal
  // range the logarithm alone decides.
  if (e > -4930 && e < 4931) {
    if (scale_by_power_of_ten(1.0L, e) > x) --e;
    else if (scale_by_power_of_ten(1.0L, e + 1) <= x) ++e;
  }
  return e;
}

std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
std::int64_t ceil_div(std::int64_t a, std::int64_t b) { return -floor_div(-a, b); }

// The round step for a span given by its half, which stays finite for any two
// finite ends: (span / 2) / step <= most / 2.
Extended step_for_half_span(Extended half_span, int most) {
  most = std::max(most, 1);
  const Extended half_most = Extended(most) / 2;
  // Start a decade below the estimate, so that rounding in the logarithm can
  // only make the search longer, never skip the answer.
  int e = decade_of(half_span / half_most) - 1;
  for (;; ++e) {
    const Extended power = scale_by_power_of_ten(1.0L, e);
    for (const int m : kMultiples) {
      const Extended step = power * m;
      if (step > 0 && half_span / step <= half_most) return step;
    }
  }
}

}  // namespace

Extended round_step(Extended span, int most) { return step_for_half_span(span / 2, most); }

std::int64_t round_whole_step(std::int64_t span, int most) {
  most = std::max(most, 1);
  for (std::int64_t power = 1;; power *= 10) {
    for (const int m : kMultiples) {
      const std::int64_t step = power * m;
      if (ceil_div(span, step) <= most) return step;
    }
  }
}

LinearAxis linear_axis(Extended low, Extended high, int most) {
  if (low == high) {
    // One value: an axis from zero to it, or around zero itself.
    if (low == 0) {
      high = 1;
    } else if (low > 0) {
      low = 0;
    } else {
      high = 0;
    }
  }
  // The span by its half, which stays finite for values of both signs near
  // the largest finite value.
  const Extended step = step_for_half_span(high / 2 - low / 2, most);
  LinearAxis axis;
  const Extended first = std::floor(low / step), last = std::ceil(high / step);
  axis.low = std::isfinite(first * step) ? first * step : low;
  axis.high = std::isfinite(last * step) ? last * step : high;
  // Counted, not stepped: at a magnitude where adding 1 to first changes
  // nothing, stepping would never end.
  for (int i = 0; i <= most + 2; ++i) {
    const Extended tick = (first + i) * step;
    if (tick > axis.high) break;
    if (std::isfinite(tick) && tick >= axis.low && (axis.ticks.empty() || tick > axis.ticks.back())) {
      axis.ticks.push_back(tick);
    }
  }
  return axis;
}

DecadeAxis decade_axis(Extended low, Extended high, int most) {
  const int low_decade = decade_of(low);
  int high_decade = decade_of(high);
  if (scale_by_power_of_ten(1.0L, high_decade) != high || high_decade == low_decade) ++high_decade;
  const std::int64_t step = round_whole_step(high_decade - low_decade, std::max(most, 1));
  DecadeAxis axis;
  axis.low = int(floor_div(low_decade, step) * step);
  axis.high = int(ceil_div(high_decade, step) * step);
  for (std::int64_t e = axis.low; e <= axis.high; e += step) axis.ticks.push_back(int(e));
  return axis;
}

std::vector<std::int64_t> period_ticks(std::int64_t periods, int most) {
  std::vector<std::int64_t> ticks;
  if (periods < 1) return ticks;
  const std::int64_t step = round_whole_step(std::max<std::int64_t>(periods - 1, 1), most);
  for (std::int64_t p = step; p <= periods; p += step) ticks.push_back(p);
  return ticks;
}

}  // namespace fuli::chart
