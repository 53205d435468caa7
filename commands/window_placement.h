// SPDX-License-Identifier: GPL-3.0-or-later
// Where the main window opens: at its laid-out place when the whole window
// fits the screen's available area there, otherwise moved as little as
// needed to fit, and where it is larger than the area, with its top-left
// corner on the area. Both windows place their frame with it.
#pragma once

namespace fuli {

struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

ScreenRect place_on_screen(const ScreenRect& window, const ScreenRect& available);

}  // namespace fuli
