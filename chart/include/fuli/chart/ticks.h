// SPDX-License-Identifier: GPL-3.0-or-later
// Axis ticks at round numbers: multiples of 1, 2 or 5 times a power of ten.
#pragma once

#include <cstdint>
#include <vector>

#include "fuli/extended.h"

namespace fuli::chart {

// The smallest step of the form 1, 2 or 5 × 10^k that cuts `span` (> 0) into
// at most `most` intervals (most >= 1).
Extended round_step(Extended span, int most);
// The same among whole numbers: 1, 2, 5, 10, 20, …
std::int64_t round_whole_step(std::int64_t span, int most);

// A linear axis: its ends, widened from [low, high] to multiples of the step
// where they stay finite, and the multiples of the step between them.
struct LinearAxis {
  Extended low = 0, high = 1;
  std::vector<Extended> ticks;
};
LinearAxis linear_axis(Extended low, Extended high, int most);

// A logarithmic axis over whole decades: the exponents of its ends, multiples
// of a round number of decades, and the exponents of its ticks.
struct DecadeAxis {
  int low = 0, high = 1;
  std::vector<int> ticks;
};
// low and high are positive.
DecadeAxis decade_axis(Extended low, Extended high, int most);

// Period numbers at round steps within 1..periods, for the period axis.
std::vector<std::int64_t> period_ticks(std::int64_t periods, int most);

}  // namespace fuli::chart
