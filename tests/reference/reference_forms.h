// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal text form, the result number form and the power-of-ten scaler,
// written step by step on the exact extended model, as a yardstick for the core.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "extended_mpfr.h"
#include "fuli/extended.h"

namespace fuli_reference {

// The tables' entries: the nearest extended reals to 10^i (i = 0..31),
// 10^(32k) (k = 1..15) and 10^(512k) (k = 1..9).
const Real& first_table(int i);
const Real& second_table(int k);
const Real& third_table(int k);

// v × 10^n with the three tables in their order. False when a step overflowed.
bool scale_by_power_of_ten(Real& v, int n);
fuli::Extended scale_by_power_of_ten(fuli::Extended v, int n);

// The value of a decimal text, or nothing when the text is not accepted.
std::optional<fuli::Extended> parse_decimal_text(std::string_view text, char decimal_separator);

// The digit string: up to 15 digits d1...dk and the exponent E of 0.d1...dk × 10^E.
struct DigitString {
  std::string digits;
  int exponent = 0;
};
// The digit string of a normal nonzero magnitude.
DigitString digit_string(fuli::Extended magnitude);

std::string render_result_number(fuli::Extended value, char decimal_separator);

}  // namespace fuli_reference
