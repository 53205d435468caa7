// SPDX-License-Identifier: GPL-3.0-or-later
// The pixel density of a window, for laying out at 96 pixels per inch and
// scaling. Uses the per-monitor value where the system has it.
#pragma once

#include <windows.h>

namespace fuli {

UINT window_dpi(HWND window);

inline int scale_for_dpi(int pixels_at_96, UINT dpi) {
  return MulDiv(pixels_at_96, static_cast<int>(dpi), 96);
}

}  // namespace fuli
