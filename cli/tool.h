// SPDX-License-Identifier: GPL-3.0-or-later
// fuli-sim's whole work for one command line, apart from the process.
#pragma once

#include <string>
#include <vector>

namespace fuli::cli {

// Runs the command line's arguments (UTF-8, the program's name left out):
// usage, version or a run, its lines to standard output or the file and its
// messages to standard error. Gives the exit status.
int run_tool(const std::vector<std::string>& arguments);

}  // namespace fuli::cli
