// SPDX-License-Identifier: GPL-3.0-or-later
// The arguments the program was started with.
#pragma once

#include <string>
#include <vector>

namespace fuli::cli {

// The arguments after the program's name, in UTF-8. On Windows they are read
// from the wide command line, so that every character arrives as typed, not
// only those of the ANSI code page.
std::vector<std::string> command_line_arguments(int argc, char** argv);

}  // namespace fuli::cli
