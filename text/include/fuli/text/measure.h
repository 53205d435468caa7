// SPDX-License-Identifier: GPL-3.0-or-later
// What the engine needs from a window's font to lay text out in rows; each
// platform implements it (Qt: QFontMetricsF / QTextLayout; Win32: Uniscribe).
#pragma once

#include <string_view>

namespace fuli::text {

class Measure {
 public:
  virtual ~Measure() = default;
  // The width of `run` laid out on one row, in pixels.
  virtual double width(std::u16string_view run) const = 0;
  // The advance of one character (a code point), in pixels.
  virtual double advance(char32_t c) const = 0;
};

}  // namespace fuli::text
