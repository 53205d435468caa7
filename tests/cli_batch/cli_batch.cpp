// SPDX-License-Identifier: GPL-3.0-or-later
// Runs many fuli-sim command lines in one process, each exactly as fuli-sim
// runs it, and records what each wrote. Built for Linux and for Windows, so
// that the two tools' answers to thousands of command lines can be compared
// without a process (under Wine, 0.3 s) for each.
//   cli_batch CASES RESULTS
// CASES: one command line per line, its arguments (UTF-8) separated by the
// byte 1F. RESULTS: for each case "exit N\n", then standard output and
// standard error, each as "<byte count>\n<bytes>". Results files (-o) are
// written in the working folder.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "caught_streams.h"
#include "tool.h"

namespace {

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> arguments;
  if (line.empty()) return arguments;
  std::size_t start = 0;
  for (std::size_t end; (end = line.find('\x1F', start)) != std::string::npos; start = end + 1) {
    arguments.push_back(line.substr(start, end - start));
  }
  arguments.push_back(line.substr(start));
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: cli_batch CASES RESULTS\n", stderr);
    return 2;
  }
  std::ifstream cases(argv[1], std::ios::binary);
  std::ofstream results(argv[2], std::ios::binary | std::ios::trunc);
  if (!cases || !results) {
    std::fputs("cli_batch: cannot open the files\n", stderr);
    return 2;
  }
  for (std::string line; std::getline(cases, line);) {
    std::string output, error;
    int status;
    {
      fuli::testing::CaughtStreams caught;
      status = fuli::cli::run_tool(split(line));
      output = caught.output();
      error = caught.error();
    }
    results << "exit " << status << "\n"
            << output.size() << "\n" << output << error.size() << "\n" << error;
  }
  return results.good() ? 0 : 1;
}
