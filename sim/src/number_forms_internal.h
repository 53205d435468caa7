// SPDX-License-Identifier: GPL-3.0-or-later
// Unguarded forms of the conversions for use inside a guarded run: they write
// into caller-owned buffers and expect the calculator's floating-point mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuli/extended.h"

namespace fuli::detail {

inline constexpr std::size_t kMaxIntegerText = 11;  // "-2147483648"
inline constexpr std::size_t kMaxNumberText = 23;   // "-1.23456789012346E-4933"

// The scaler's tables reach 10^5119 (31 + 32 x 15 + 512 x 9): from here on it
// gives infinity or zero.
inline constexpr int kScaleLimit = 5120;
// The decimal text form reads exponent digits only while the exponent is below
// this, so the exponent stays below 5000; digits after it make the text invalid.
inline constexpr int kExponentReadLimit = 500;

Extended scale(Extended v, int n);
std::optional<std::int32_t> integer_from_text(std::string_view text);
std::optional<Extended> decimal_from_text(std::string_view text, char decimal_separator);
std::size_t write_integer(char* out, std::int32_t value);
// out has room for kMaxNumberText bytes, which the writer may use past the text.
std::size_t write_result_number(char* out, Extended value, char decimal_separator);

// The result number form in two halves: the floating-point rounding to 15 digits,
// and the text made from them, so that a run can round a whole block of values
// before it writes any of them.
struct PreparedNumber {
  std::uint64_t leading;  // 15 digits, 10^14 <= leading < 10^15
  int exponent;           // the value is 0.leading x 10^exponent
  bool negative;
  bool zero;              // zero or below the normal range: written "0"
};
PreparedNumber prepare_number(Extended finite_value);
// out has room for kMaxNumberText bytes, which the writer may use past the text.
std::size_t write_prepared_number(char* out, const PreparedNumber& number, char decimal_separator);

[[noreturn]] void fail_integer(std::string_view text);
[[noreturn]] void fail_decimal(std::string_view text);

}  // namespace fuli::detail
