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

// The chosen full path, or nothing when the user cancelled or the dialog ended
// without a path. `proposed`: the file the dialog opens on, folder and name.
std::optional<std::wstring> ask_save_path(HWND owner, const std::wstring& title,
                                          const std::wstring& filter,
                                          const std::wstring& default_extension,
                                          const std::wstring& proposed);

}  // namespace fuli
