// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include "fuli/windows_text.h"

namespace fuli::cli {

// argv holds the arguments in the ANSI code page, where a unit such as "月"
// may already be lost; the wide command line has them whole.
std::vector<std::string> command_line_arguments(int, char**) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(wide_to_utf8(wide[i]));
  LocalFree(wide);
  return arguments;
}

}  // namespace fuli::cli
