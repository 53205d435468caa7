// SPDX-License-Identifier: GPL-3.0-or-later
// The period unit box's completion: when the text before the selection (the
// whole text when nothing is selected) followed by the typed character begins
// an item's text, letter case ignored, the box takes that item's text, selects
// the completed part and drops the typed character. Other text is typed as is.
#pragma once

#include <windows.h>

namespace fuli {

// The edit control of the editable drop-down box `combo`, or null.
HWND edit_part(HWND combo);

// Makes the editable drop-down box `combo` complete its items as typed.
void complete_items_as_typed(HWND combo);

}  // namespace fuli
