#include "support/scratch_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace fuli::testing {

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "fuli-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // Folders a test made read-only must be opened again, or a user other than
  // root could not empty them.
  std::error_code ignored;
  chmod(root_.c_str(), 0700);
  for (auto it = std::filesystem::recursive_directory_iterator(root_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) chmod(it->path().c_str(), 0700);
  }
  std::filesystem::remove_all(root_, ignored);
}

std::vector<std::string> ScratchFolder::names() const {
  std::vector<std::string> result;
  for (const auto& entry : std::filesystem::directory_iterator(root_)) {
    result.push_back(entry.path().filename().string());
  }
  std::sort(result.begin(), result.end());
  return result;
}

}  // namespace fuli::testing
