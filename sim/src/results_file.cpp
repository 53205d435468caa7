// The results file is written beside its target and renamed over it, so that a
// failed save never leaves the earlier file half-written or emptied.
#include "fuli/results_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "fuli/failure.h"

namespace fuli {

namespace {

constexpr char kStreamWriteError[] = "Stream write error";

// The system's text for an error code, without trailing blanks, control
// characters and full stops, as the message's second place wants it.
std::string error_text(int error) {
  std::string text = std::strerror(error);
  while (!text.empty() && (static_cast<unsigned char>(text.back()) <= 32 || text.back() == '.')) {
    text.pop_back();
  }
  return text;
}

[[noreturn]] void fail_to_create(const std::string& path, int error) {
  throw Failure("Cannot create file \"" + full_path(path) + "\". " + error_text(error));
}

[[noreturn]] void fail_to_write() { throw Failure(kStreamWriteError); }

std::string folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where a name that does not exist yet will be created: a dangling symbolic link
// names a file of its own, and the link must stay a link after the save.
std::string follow_dangling_links(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return path;
    std::string next(target.data(), static_cast<std::size_t>(length));
    path = (next.front() == '/') ? next : folder_of(path) + "/" + next;
  }
  return path;  // a loop: opening it reports ELOOP
}

// Where an existing file really is, so that the new one is renamed into place
// beside it rather than over a link to it.
std::string resolved_location(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string location = resolved;
  free(resolved);
  return location;
}

// The new file takes the place of the old one, so it keeps the old one's owner
// (allowed to root only, and harmless to try) and permission bits.
void keep_owner_and_mode(int fd, const struct stat& old) {
  if (fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Another user's file saved by a plain user: the new file stays the saver's.
  }
  if (fchmod(fd, old.st_mode & 07777) != 0) {
    // Bits the saver may not set (a group it is not in): the umask's mode stays.
  }
}

int open_exclusive(const std::string& path, mode_t mode) {
  int fd;
  do {
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// A fresh, unused name in the target's folder; kept short enough for any name.
std::string temporary_name(const std::string& target) {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string suffix;
  for (int i = 0; i < 10; ++i) suffix += kDigits[generator() % 36];
  return folder_of(target) + "/." + name_of(target).substr(0, 200) + "." + suffix + ".tmp";
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Puts the temporary file's bytes into the target itself, for a target that may
// be written but not replaced: another user's file in a sticky folder such as
// /tmp, or a file mounted in place.
bool copy_in_place(const std::string& from, int to) {
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  bool copied = ftruncate(to, 0) == 0;
  std::vector<char> buffer(1 << 20);
  while (copied) {
    const ssize_t n = read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      copied = n == 0;
      break;
    }
    copied = write_all(to, std::string_view(buffer.data(), static_cast<std::size_t>(n)));
  }
  close(in);
  return copied && (fsync(to) == 0 || errno == EINVAL);
}

bool refuses_replacing(int error) {
  return error == EPERM || error == EACCES || error == EBUSY || error == EXDEV;
}

// A device or a pipe cannot be synced (EINVAL); what was written to it is gone anyway.
bool sync_and_close(int fd) {
  const bool synced = fsync(fd) == 0 || errno == EINVAL;
  const bool closed = close(fd) == 0;
  return synced && closed;
}

// Some file systems cannot sync a folder (EINVAL); the rename is done either way.
bool sync_folder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  const bool synced = fsync(fd) == 0 || errno == EINVAL;
  close(fd);
  return synced;
}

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

struct ResultsFileWriter::State {
  // How the bytes reach the target: through a temporary file renamed over it;
  // straight into a target that did not exist (removed again on failure); or,
  // when the folder takes no temporary file, into the existing target itself.
  enum class Mode { kReplace, kCreate, kInPlace };

  Mode mode = Mode::kReplace;
  std::string target;     // the file the bytes end up in, links followed
  std::string temporary;  // kReplace only
  int fd = -1;
  int existing = -1;  // kReplace: the target opened for writing, should renaming be refused
  bool truncated = false;  // kInPlace: the old content is cut at the first write
  bool failed = false;
  bool committed = false;

  void discard() {
    if (fd >= 0) close(fd);
    if (existing >= 0) close(existing);
    fd = existing = -1;
    if (mode == Mode::kReplace) unlink(temporary.c_str());
    if (mode == Mode::kCreate) unlink(target.c_str());
  }
};

ResultsFileWriter::ResultsFileWriter(const std::string& path) : state_(std::make_unique<State>()) {
  State& s = *state_;
  if (path.empty()) fail_to_create(path, ENOENT);

  struct stat info;
  const bool exists = stat(path.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) fail_to_create(path, errno);
  if (exists && S_ISDIR(info.st_mode)) fail_to_create(path, EISDIR);

  // Renaming would replace a read-only file, so its writability is checked
  // here by opening it; the descriptor serves a write in place if needed.
  // (Without O_NONBLOCK a pipe nobody reads would hang the open.)
  int existing = -1;
  if (exists) {
    existing = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (existing < 0) fail_to_create(path, errno);
    fcntl(existing, F_SETFL, fcntl(existing, F_GETFL) & ~O_NONBLOCK);
    if (!S_ISREG(info.st_mode)) {  // a device or a pipe is written as it is
      s.mode = State::Mode::kInPlace;
      s.truncated = true;
      s.fd = existing;
      return;
    }
  }
  s.target = exists ? resolved_location(path) : follow_dangling_links(path);

  for (int attempt = 0; attempt < 100 && s.fd < 0; ++attempt) {
    s.temporary = temporary_name(s.target);
    s.fd = open_exclusive(s.temporary, 0666);
    if (s.fd < 0 && errno != EEXIST) break;
  }
  if (s.fd >= 0) {
    s.mode = State::Mode::kReplace;
    s.existing = existing;
    if (exists) keep_owner_and_mode(s.fd, info);
    return;
  }

  if (exists) {
    s.mode = State::Mode::kInPlace;
    s.fd = existing;
    return;
  }
  s.mode = State::Mode::kCreate;
  s.fd = open_exclusive(s.target, 0666);
  if (s.fd < 0) fail_to_create(path, errno);
}

ResultsFileWriter::~ResultsFileWriter() {
  if (!state_->committed) state_->discard();
}

void ResultsFileWriter::write(std::string_view bytes) {
  State& s = *state_;
  if (s.failed || s.committed) fail_to_write();
  if (!s.truncated && s.mode == State::Mode::kInPlace) {
    s.truncated = true;
    if (ftruncate(s.fd, 0) != 0) {
      s.failed = true;
      fail_to_write();
    }
  }
  if (!write_all(s.fd, bytes)) {
    s.failed = true;
    fail_to_write();
  }
}

void ResultsFileWriter::commit() {
  State& s = *state_;
  if (s.failed || s.committed) fail_to_write();
  write(std::string_view{});  // an in-place target is cut even when nothing is written
  s.failed = true;           // until every step below has succeeded
  const int fd = s.fd;
  s.fd = -1;
  if (!sync_and_close(fd)) fail_to_write();
  if (s.mode == State::Mode::kReplace) {
    if (rename(s.temporary.c_str(), s.target.c_str()) == 0) {
      s.committed = true;
      if (s.existing >= 0) close(s.existing);
      s.existing = -1;
      if (!sync_folder(folder_of(s.target))) fail_to_write();
    } else if (s.existing < 0 || !refuses_replacing(errno) || !copy_in_place(s.temporary, s.existing)) {
      fail_to_write();
    } else {
      unlink(s.temporary.c_str());
    }
    if (s.existing >= 0) close(s.existing);
    s.existing = -1;
  }
  s.committed = true;
  s.failed = false;
}

void write_results_file(const std::string& path, std::string_view bytes) {
  ResultsFileWriter writer(path);
  writer.write(bytes);
  writer.commit();
}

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
