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

Extended scale(Extended v, int n);
std::optional<std::int32_t> integer_from_text(std::string_view text);
std::optional<Extended> decimal_from_text(std::string_view text, char decimal_separator);
std::size_t write_integer(char* out, std::int32_t value);
std::size_t write_result_number(char* out, Extended value, char decimal_separator);

[[noreturn]] void fail_integer(std::string_view text);
[[noreturn]] void fail_decimal(std::string_view text);

}  // namespace fuli::detail
