// SPDX-License-Identifier: GPL-3.0-or-later
// The one floating-point type of the calculator: the x87 80-bit extended real.
#pragma once

#include <limits>

namespace fuli {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "long double must have a 64-bit significand (x87 extended)");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384 &&
                  std::numeric_limits<Extended>::min_exponent == -16381,
              "long double must have a 15-bit exponent (x87 extended)");
static_assert(std::numeric_limits<Extended>::has_denorm == std::denorm_present,
              "long double must have gradual underflow");

}  // namespace fuli
