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
      return print("fuli-sim " FULI_VERSION "\n");
    case Action::kRun:
      break;
  }
  return options.chart ? run_chart(options) : run_simulation(options);
}

}  // namespace fuli::cli
