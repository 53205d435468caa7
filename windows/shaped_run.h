// SPDX-License-Identifier: GPL-3.0-or-later
// One run of text shaped by Uniscribe in a device context's font, with
// font fallback and font linking, so Chinese in a Latin font comes through
// the font the system links to it. The results pane measures and paints
// with it, so the widths rows wrap at are the widths painted.
#pragma once

#include <windows.h>

#include <usp10.h>

#include <string_view>

namespace fuli {

class ShapedRun {
 public:
  // An empty run has no shape and a width of 0.
  ShapedRun(HDC dc, std::u16string_view text);
  ~ShapedRun();
  ShapedRun(const ShapedRun&) = delete;
  ShapedRun& operator=(const ShapedRun&) = delete;

  int width() const;
  // Draws the run with its left edge at x and its top at y, inside `clip`,
  // in the device context's text colour.
  void draw(int x, int y, const RECT& clip) const;

 private:
  SCRIPT_STRING_ANALYSIS analysis_ = nullptr;
};

}  // namespace fuli
