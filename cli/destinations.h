// SPDX-License-Identifier: GPL-3.0-or-later
// Where the bytes of a run go: standard output, or the results file.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fuli::cli {

// The output could not be written; its message is UTF-8 and ends the command
// with exit status 1.
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Destination {
 public:
  virtual ~Destination() = default;
  virtual void write(std::string_view bytes) = 0;
  // Everything has been written: a file is put in place of the target.
  virtual void finish() = 0;
};

// The message of a write to standard output that failed with `system_error`.
std::string output_failure(const std::string& system_error);

std::unique_ptr<Destination> standard_output();
// Creates the file now, so that a file that cannot be written fails before the run.
std::unique_ptr<Destination> results_file(const std::string& path);

}  // namespace fuli::cli
