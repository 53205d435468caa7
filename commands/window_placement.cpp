// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_placement.h"

#include <algorithm>

namespace fuli {
namespace {

// One axis: the start kept when [start, start + size) lies in the area, else
// the nearest start that fits, else the area's start.
int place_on_axis(int start, int size, int area_start, int area_size) {
  if (size >= area_size) return area_start;
  return std::clamp(start, area_start, area_start + area_size - size);
}

}  // namespace

ScreenRect place_on_screen(const ScreenRect& window, const ScreenRect& available) {
  ScreenRect placed = window;
  placed.left = place_on_axis(window.left, window.width, available.left, available.width);
  placed.top = place_on_axis(window.top, window.height, available.top, available.height);
  return placed;
}

}  // namespace fuli
