// SPDX-License-Identifier: GPL-3.0-or-later
// fuli-sim: the calculator's simulation run from the command line.

#include "command_line.h"
#include "fuli/results_file.h"
#include "tool.h"

int main(int argc, char** argv) {
  fuli::report_file_size_limit_as_write_error();
  return fuli::cli::run_tool(fuli::cli::command_line_arguments(argc, argv));
}
