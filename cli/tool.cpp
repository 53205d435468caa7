// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool.h"

#include "fuli/decimal_separator.h"
#include "options.h"
#include "run_simulation.h"
#include "standard_streams.h"

namespace fuli::cli {

int run_tool(const std::vector<std::string>& arguments) {
  Options options;
  try {
    options = parse_options(arguments, system_decimal_separator());
  } catch (const UsageError& error) {
    write_to(Stream::kError, std::string("fuli-sim: ") + error.what() + "; try 'fuli-sim --help'\n");
    return 2;
  }
  switch (options.action) {
    case Action::kHelp:
      return write_to(Stream::kOutput, kUsage) ? 1 : 0;
    case Action::kVersion:
      return write_to(Stream::kOutput, "fuli-sim " FULI_VERSION "\n") ? 1 : 0;
    case Action::kRun:
      break;
  }
  return run_simulation(options);
}

}  // namespace fuli::cli
