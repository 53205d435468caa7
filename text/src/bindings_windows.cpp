// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of Windows' edit controls: besides those Qt binds alike, Ctrl+Y
// redoes and Alt+Backspace undoes.
#include "bindings.h"

namespace fuli::text {
namespace {

constexpr Binding kWindowsOwn[] = {
    {{Key::Backspace, kAlt}, Command::Undo},
    {{Key::Y, kControl}, Command::Redo},
};

constexpr auto kWindows = with_shared(kWindowsOwn);

}  // namespace

std::span<const Binding> windows_bindings() { return kWindows; }

}  // namespace fuli::text
