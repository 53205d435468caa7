// SPDX-License-Identifier: GPL-3.0-or-later
// The error box: a modal message box with the error icon and one OK button.
#pragma once

#include <windows.h>

#include <string>

namespace fuli {

// A message short enough to lay out at once: a long one keeps its first and
// last part with " … " between them, so the box shows promptly. A NUL
// (pasted into a field) is shown as a blank, as the fields show it: the
// box would end the text there.
std::wstring shortened_for_box(const std::wstring& text);

// Shows the box over `owner` and returns once the user has dismissed it.
void show_error_box(HWND owner, const std::wstring& title, const std::wstring& text);
// The same with the information icon, for a notice that is no failure.
void show_information_box(HWND owner, const std::wstring& title, const std::wstring& text);

}  // namespace fuli
