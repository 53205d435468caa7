// SPDX-License-Identifier: GPL-3.0-or-later
// The common save dialog (GetSaveFileNameW) with the save dialog's settings.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace fuli {

// The dialog's filter list: each "|" becomes a zero character, and a second
// zero ends the list.
std::wstring dialog_filter(std::wstring_view filter);

// `path` with "." and `extension` appended when its file name (after the last
// "\" or "/") holds no "."; otherwise unchanged.
std::wstring with_default_extension(std::wstring_view path, std::wstring_view extension);

// The dialog's path buffer, the terminating zero included: the longest path
// Windows allows, so that no path the dialog can give is refused or cut.
inline constexpr std::size_t kSavePathBuffer = 32768;

// The dialog's path buffer holding the proposed path whole, or nothing when
// the path is longer than any the buffer can hold.
std::wstring dialog_path_buffer(std::wstring_view proposed);

struct SaveDialogResult {
  // The chosen full path; nothing when the user cancelled, the dialog ended
  // without a path or it failed.
  std::optional<std::wstring> path;
  // The dialog's failure (CommDlgExtendedError), 0 when it did not fail.
  unsigned long failure = 0;
};

// The error box's text for a failure of the dialog.
std::string save_dialog_failure_message(unsigned long code);

// `proposed`: the file the dialog opens on, folder and name.
SaveDialogResult ask_save_path(HWND owner, const std::wstring& title, const std::wstring& filter,
                               const std::wstring& default_extension, const std::wstring& proposed);

}  // namespace fuli
