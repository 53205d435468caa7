// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt key event as the text engine's key chord, for its command tables.
#pragma once

#include <QClipboard>
#include <QKeyEvent>
#include <optional>

#include "fuli/text/commands.h"

namespace fuli {

// Nothing for a key the engine has no command on.
std::optional<text::Chord> chord_of(const QKeyEvent& event);
// The command the key runs under Qt's conventions, if any.
std::optional<text::Command> command_of(const QKeyEvent& event);
// Where a paste key takes its text from: under X11 Ctrl+Shift+Insert
// pastes the X11 selection, as in Qt's editors; every other paste key the
// clipboard.
QClipboard::Mode paste_source_of(const QKeyEvent& event);

}  // namespace fuli
