// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a scroll bar's thumb would stand on other pixels after a change
// of its range, page or position: with 2,000,000 rows a key or a page moves
// it by less than a pixel, and under Wine drawing the bar again is a wait
// on the X server, so the pane draws it only when it would look different.
#pragma once

#include <windows.h>

namespace fuli {

// `track` is the length in pixels between the arrows, `min_thumb` the
// shortest thumb. Rounding either way is allowed for, so a thumb that may
// cross a pixel counts as moved; a bar that turns enabled or disabled, too.
bool thumb_moves(const SCROLLINFO& before, const SCROLLINFO& after, int track, int min_thumb);

}  // namespace fuli
