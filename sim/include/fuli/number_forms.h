// SPDX-License-Identifier: GPL-3.0-or-later
// The four conversions between field texts and numbers, and the power-of-ten
// scaler two of them share. Texts are byte strings in code page 936; every
// character of a valid number is ASCII. All functions are pure: they depend only
// on their arguments, and leave the caller's floating-point state as they found it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fuli/extended.h"

namespace fuli {

// Integer text form. Throws Failure "'<text>' is not a valid integer value".
std::int32_t parse_integer_text(std::string_view text);

// Decimal text form. Throws Failure "'<text>' is not a valid floating point value",
// also when the value overflows. Never yields infinity or NaN.
Extended parse_decimal_text(std::string_view text, char decimal_separator);

// Integer rendering: "-" for negatives, then the digits, nothing else.
std::string render_integer(std::int32_t value);

// Result number form, at most 15 significant digits (at most 23 characters).
std::string render_result_number(Extended value, char decimal_separator);

// v x 10^n, applied with the three tables in their order, each step rounded once.
Extended scale_by_power_of_ten(Extended v, int n);

// The tables' entries: the extended reals nearest 10^i (0..31), 10^(32k) (k = 1..15)
// and 10^(512k) (k = 1..9).
Extended power_of_ten_first(int i);
Extended power_of_ten_second(int k);
Extended power_of_ten_third(int k);

}  // namespace fuli
