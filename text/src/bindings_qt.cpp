// SPDX-License-Identifier: GPL-3.0-or-later
// Qt 6's standard keys on Linux under X11 with no desktop theme (the X11
// key scheme of QPlatformTheme's key table), as QKeySequence::keyBindings
// gives them on the xcb platform, and Backspace, which Qt's editors take
// by its key with or without Shift.
#include "bindings.h"

namespace fuli::text {
namespace {

constexpr Binding kQtOwn[] = {
    {{Key::E, kControl}, Command::MoveEndOfLine},
    {{Key::D, kControl}, Command::DeleteNextChar},
    {{Key::K, kControl}, Command::DeleteEndOfLine},
    {{Key::F14}, Command::Undo},
    {{Key::Z, kControl | kShift}, Command::Redo},
    {{Key::F20}, Command::Cut},
    {{Key::F16}, Command::Copy},
    {{Key::Insert, kControl | kShift}, Command::Paste},
    {{Key::F18}, Command::Paste},
};

constexpr auto kQt = with_shared(kQtOwn);

}  // namespace

std::span<const Binding> qt_bindings() { return kQt; }

}  // namespace fuli::text
