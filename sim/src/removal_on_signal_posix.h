// SPDX-License-Identifier: GPL-3.0-or-later
// Files that an interrupted program must not leave behind.
#pragma once

#include <string>

namespace fuli::detail {

// While one lives, SIGINT, SIGTERM and SIGHUP (those of them at their default
// action, which ends the program) first remove its file, then end the program
// as the signal would have. A signal the program ignores or handles itself is
// left alone. Up to eight files at a time; any further file is not covered.
class RemovalOnSignal {
 public:
  explicit RemovalOnSignal(const std::string& path);
  ~RemovalOnSignal();
  RemovalOnSignal(const RemovalOnSignal&) = delete;
  RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;

 private:
  int slot_;  // -1 when the file is not covered
};

}  // namespace fuli::detail
