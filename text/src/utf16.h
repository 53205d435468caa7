// SPDX-License-Identifier: GPL-3.0-or-later
// Surrogate pairs in UTF-16 text.
#pragma once

#include <string_view>

#include "fuli/text/position.h"

namespace fuli::text {

inline bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The code point at `at`: a whole pair, or the code unit itself.
inline char32_t code_point_at(std::u16string_view text, Position at) {
  const char16_t c = text[std::size_t(at)];
  if (is_high_surrogate(c) && std::size_t(at) + 1 < text.size() && is_low_surrogate(text[std::size_t(at) + 1]))
    return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[std::size_t(at) + 1] - 0xDC00);
  return c;
}

}  // namespace fuli::text
