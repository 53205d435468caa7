// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the results file that are the same on every platform.
#include "fuli/results_file.h"

#include "fuli/failure.h"
#include "results_file_failures.h"

namespace fuli {

namespace detail {

void fail_to_create(const std::string& path, std::string system_text) {
  while (!system_text.empty() &&
         (static_cast<unsigned char>(system_text.back()) <= 32 || system_text.back() == '.')) {
    system_text.pop_back();
  }
  throw Failure("Cannot create file \"" + full_path(path) + "\". " + system_text);
}

void fail_to_write() { throw Failure("Stream write error"); }

}  // namespace detail

void write_results_file(const std::string& path, std::string_view bytes) {
  ResultsFileWriter writer(path);
  writer.write(bytes);
  writer.commit();
}

}  // namespace fuli
