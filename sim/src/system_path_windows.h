// SPDX-License-Identifier: GPL-3.0-or-later
// How a results file's path is handed to the Windows file functions.
#pragma once

#include <string>

namespace fuli::detail {

// The path in full form as the system makes it (GetFullPathNameW): "C:\x\y.txt",
// "\\server\share\y.txt", or a device's "\\.\NUL"; the console's own names
// (CON, CONIN$, CONOUT$) as typed.
std::wstring full_wide_path(const std::wstring& path);

// The name the file functions are given: a file's full path with the "\\?\"
// prefix, so that no 260-character limit applies to it or to its temporary
// file's longer name; a device as the system names it ("\\.\NUL"); the
// console's own names as typed, the only form in which every Windows opens
// them.
std::wstring system_path(const std::wstring& path);

// Whether the system name is a device of the "\\.\" namespace with no folder
// (\\.\NUL, \\.\COM1): such a name can only be opened, never created.
bool names_device(const std::wstring& system_path);

}  // namespace fuli::detail
