// A fresh folder under the system's temporary folder, removed with its content
// at the end of a test, and small file helpers for the results file tests.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fuli::testing {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string path(const std::string& name) const { return (root_ / name).string(); }
  const std::filesystem::path& root() const { return root_; }
  // The names of the entries in the folder, sorted.
  std::vector<std::string> names() const;

 private:
  std::filesystem::path root_;
};

std::string read_bytes(const std::string& path);
void write_bytes(const std::string& path, const std::string& bytes);
mode_t permission_bits(const std::string& path);

// Runs body in a forked child and gives back what it returned (a message, say).
// With as_plain_user the child gives up root first, so that permission bits
// bind it as they bind every user.
std::string in_child(const std::function<std::string()>& body, bool as_plain_user = false);

}  // namespace fuli::testing
