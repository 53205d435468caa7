// SPDX-License-Identifier: GPL-3.0-or-later
// The container controls: the two group boxes, whose caption stands in the
// frame's top edge, and the button bar with its raised one-pixel bevel. Their
// children's notifications go on to the top-level window.
#pragma once

#include <windows.h>

namespace fuli {

enum class PanelKind { GroupBox, RaisedBar };

HWND create_panel(HWND parent, PanelKind kind, const wchar_t* caption);

}  // namespace fuli
