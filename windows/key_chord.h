// SPDX-License-Identifier: GPL-3.0-or-later
// A Windows key press as the text engine's key chord, for its command tables.
#pragma once

#include <windows.h>

#include <optional>

#include "fuli/text/commands.h"

namespace fuli {

// The text engine's modifiers held now, by the keyboard state of the
// message being handled.
unsigned held_modifiers();
// Nothing for a key the engine has no command on, and nothing with Ctrl and
// Alt held together: that is AltGr, which types through WM_CHAR.
std::optional<text::Chord> chord_of(UINT virtual_key, unsigned modifiers);

}  // namespace fuli
