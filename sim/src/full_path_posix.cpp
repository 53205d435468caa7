// SPDX-License-Identifier: GPL-3.0-or-later
// The full form of a path on POSIX systems, as the results file's messages show it.
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "fuli/results_file.h"

namespace fuli {

namespace {

// The working folder, or "" when it has been removed or cannot be read.
std::string current_folder() {
  std::vector<char> buffer(PATH_MAX);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return "";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

}  // namespace

std::string full_path(const std::string& path) {
  const std::string absolute = (!path.empty() && path.front() == '/') ? path : current_folder() + "/" + path;

  std::vector<std::string> steps;
  std::size_t start = 0;
  while (start <= absolute.size()) {
    const std::size_t end = std::min(absolute.find('/', start), absolute.size());
    const std::string step = absolute.substr(start, end - start);
    if (step == "..") {
      if (!steps.empty()) steps.pop_back();
    } else if (!step.empty() && step != ".") {
      steps.push_back(step);
    }
    start = end + 1;
  }

  std::string result;
  for (const auto& step : steps) result += "/" + step;
  if (result.empty()) return "/";
  if (path.size() > 1 && path.back() == '/') result += '/';
  return result;
}

}  // namespace fuli
