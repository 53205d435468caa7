// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool.h"

#include "destinations.h"
#include "fuli/decimal_separator.h"
#include "options.h"
#include "run_chart.h"
#include "run_simulation.h"
#include "standard_streams.h"

namespace fuli::cli {
namespace {

// Help and version as a run's lines: a failed write is told on standard error.
int print(std::string_view text) {
  const auto error = write_to(Stream::kOutput, text);
  if (!error) return 0;
  write_to(Stream::kError, "fuli-sim: " + output_failure(*error) + "\n");
  return 1;
}
// The version, copyright and licence lines GNU tools print.
constexpr char kVersionText[] =
    "fuli-sim " FULI_VERSION "\n"
    "Copyright (C) 2026 fuli developers.\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

}  // namespace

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
      return print(kUsage);
    case Action::kVersion:
      return print(kVersionText);
    case Action::kRun:
      break;
  }
  return options.chart ? run_chart(options) : run_simulation(options);
}

}  // namespace fuli::cli
