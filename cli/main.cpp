// fuli-sim: the calculator's simulation run from the command line.

#include <string>

#include "command_line.h"
#include "fuli/decimal_separator.h"
#include "fuli/results_file.h"
#include "options.h"
#include "run_simulation.h"
#include "standard_streams.h"

int main(int argc, char** argv) {
  using namespace fuli::cli;
  fuli::report_file_size_limit_as_write_error();
  Options options;
  try {
    options = parse_options(command_line_arguments(argc, argv), fuli::system_decimal_separator());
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
