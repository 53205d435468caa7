/*
 * Backs the results-file tests with a private folder, which mkdtemp creates under the system
 * temporary folder and the destructor removes with all its content. It also provides byte-level
 * read, write and mode helpers. in_child forks, can drop root, runs a callback and carries the
 * returned string back to the parent through a pipe.
 */
#include "scratch_folder.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fuli::testing {

namespace {
constexpr uid_t kNobody = 65534;
}

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "fuli-results-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the name of the folder it created.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // Folders made read-only by a test must be opened again before removal.
  for (auto it = std::filesystem::recursive_directory_iterator(root_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // The iterator yields a folder before it descends into it, so the chmod to 0700 reopens each
    // folder that a test made read-only before its entries are visited and removed. Symlinks are
    // skipped so that chmod is not applied through them. Errors are ignored.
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

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

mode_t permission_bits(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

std::string in_child(const std::function<std::string()>& body, bool as_plain_user) {
  int channel[2];
  if (pipe(channel) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    // The group is changed before the user, because once setuid succeeds the process can no longer
    // call setgid. Exit code 3 marks a failure to drop root.
    if (as_plain_user && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
    const std::string result = body();
    // A short write counts as failure (exit code 4), so the parent never returns a truncated
    // result.
    const bool sent = write(channel[1], result.data(), result.size()) ==
                      static_cast<ssize_t>(result.size());
    _exit(sent ? 0 : 4);
  }
  // The parent closes its write end, so read sees end of file once the child has exited.
  close(channel[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Any non-zero exit or a death by signal throws, with the raw wait status in the message.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("child failed with status " + std::to_string(status));
  }
  return result;
}

}  // namespace fuli::testing
