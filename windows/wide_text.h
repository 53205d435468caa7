// SPDX-License-Identifier: GPL-3.0-or-later
// Texts between the commands' code page 936 and the wide characters of the
// Win32 controls, so Chinese shows right whatever the system's code page.
// UTF-8 (paths, the build's texts) goes through fuli/windows_text.h.
#pragma once

#include <string>
#include <string_view>

#include "fuli/windows_text.h"

namespace fuli {

// Through the shared code page 936 table, so the window gives the same bytes
// as the command-line tool on every platform.
std::wstring gbk_to_wide(std::string_view gbk);
std::string wide_to_gbk(std::wstring_view wide);

}  // namespace fuli
