// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt key event as the text engine's key chord, for its command tables.
#pragma once

#include <QKeyEvent>
#include <optional>

#include "fuli/text/commands.h"

namespace fuli {

// Nothing for a key the engine has no command on.
std::optional<text::Chord> chord_of(const QKeyEvent& event);
// The command the key runs under Qt's conventions, if any.
std::optional<text::Command> command_of(const QKeyEvent& event);

}  // namespace fuli
