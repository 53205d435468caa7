// SPDX-License-Identifier: GPL-3.0-or-later
// One run of fuli-sim: the simulation's lines to their destination.
#pragma once

#include <string>

#include "options.h"

namespace fuli::cli {

// Writes the lines and gives the exit status: 0, or 1 after the run or the
// output failed (its message is then on standard error).
int run_simulation(const Options& options);

// A failure's message on standard error, after the program's name.
void report(const std::string& message_utf8);

}  // namespace fuli::cli
