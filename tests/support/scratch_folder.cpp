// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scratch_folder.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <system_error>

namespace fuli::testing {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = fs::temp_directory_path() / ("fuli-test-" + std::to_string(random()));
    if (fs::create_directory(candidate)) {
      fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace);
      root_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no fresh scratch folder");
}

ScratchFolder::~ScratchFolder() {
  // What a test made read-only must be opened again, or a user other than
  // root could not empty a folder, and Windows would not delete a file.
  std::error_code ignored;
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (auto it = fs::recursive_directory_iterator(root_, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    if (it->is_symlink(ignored)) continue;
    const auto perms = it->is_directory(ignored) ? fs::perms::owner_all : fs::perms::owner_write;
    fs::permissions(it->path(), perms, fs::perm_options::add, ignored);
  }
  fs::remove_all(root_, ignored);
}

std::vector<std::string> ScratchFolder::names() const {
  std::vector<std::string> result;
  for (const auto& entry : fs::directory_iterator(root_)) {
    result.push_back(entry.path().filename().string());
  }
  std::sort(result.begin(), result.end());
  return result;
}

}  // namespace fuli::testing
