// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

namespace fuli::cli {

std::vector<std::string> command_line_arguments(int argc, char** argv) {
  // Skips argv[0]; each argument's bytes are kept as the system passed them.
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace fuli::cli
