// fuli-sim: the calculator's simulation run from the command line.

#include <cstdio>
#include <string>
#include <vector>

#include "fuli/results_file.h"
#include "options.h"
#include "run_command.h"

int main(int argc, char** argv) {
  using namespace fuli::cli;
  fuli::report_file_size_limit_as_write_error();
  Options options;
  try {
    options = parse_options(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& error) {
    std::fprintf(stderr, "fuli-sim: %s; try 'fuli-sim --help'\n", error.what());
    return 2;
  }
  switch (options.action) {
    case Action::kHelp:
      std::fputs(kUsage, stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case Action::kVersion:
      std::fputs("fuli-sim " FULI_VERSION "\n", stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case Action::kRun:
      break;
  }
  return run_command(options);
}
