// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh folder under the system's temporary folder for the files a test
// makes, removed with its content when the test ends.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fuli::testing {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The full name of name inside the folder; "" gives the folder with a
  // final separator.
  std::string path(const std::string& name) const { return (root_ / name).string(); }
  const std::filesystem::path& root() const { return root_; }
  // The names of the entries in the folder, sorted.
  std::vector<std::string> names() const;

 private:
  std::filesystem::path root_;
};

}  // namespace fuli::testing
