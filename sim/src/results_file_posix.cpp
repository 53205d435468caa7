// SPDX-License-Identifier: GPL-3.0-or-later
// The results file writer on POSIX systems: an unnamed temporary file linked
// into place where the file system has them (Linux's O_TMPFILE), otherwise a
// named one renamed into place; the target itself only where neither can
// replace it.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "descriptor_posix.h"
#include "file_target_posix.h"
#include "fuli/results_file.h"
#include "removal_on_signal_posix.h"
#include "results_file_failures.h"

namespace fuli {

namespace {

using detail::Descriptor;
using detail::fail_to_create;
using detail::fail_to_write;
using detail::folder_of;
using detail::name_of;

// Tries for a free random name before giving up on temporary names.
constexpr int kNameAttempts = 100;
// The temporary name keeps this much of the target's name, so that it stays
// within the file system's limit for any name.
constexpr std::size_t kNameKept = 200;
constexpr std::size_t kCopyChunk = 1 << 20;

int open_retrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// A fresh, unused hidden name beside the target.
std::string temporary_name(const std::string& target) {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string suffix;
  for (int i = 0; i < 10; ++i) suffix += kDigits[generator() % 36];
  return folder_of(target) + "/." + name_of(target).substr(0, kNameKept) + "." + suffix + ".tmp";
}

// A file in the folder with no name yet; it vanishes with the last descriptor
// unless it is linked. Only where a name can be given to it through /proc.
Descriptor open_unnamed(const std::string& folder) {
  Descriptor fd(open_retrying(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
  if (fd.is_open() && access(("/proc/self/fd/" + std::to_string(fd.get())).c_str(), F_OK) != 0) {
    fd.close();
  }
  return fd;
}

bool link_unnamed(int fd, const std::string& name) {
  const std::string handle = "/proc/self/fd/" + std::to_string(fd);
  return linkat(AT_FDCWD, handle.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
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

// A device or a pipe cannot be synced (EINVAL); what was written to it is gone anyway.
bool sync_file(int fd) { return fsync(fd) == 0 || errno == EINVAL; }

// Some file systems cannot sync a folder (EINVAL); the new name is there either way.
bool sync_folder(const std::string& folder) {
  const Descriptor fd(open_retrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return !fd.is_open() || sync_file(fd.get());
}

// The new file takes the place of the old one, so it keeps the old one's owner
// (allowed to the administrator only, and harmless to try) and permission bits.
void keep_owner_and_mode(int fd, const struct stat& old) {
  if (fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Another user's file saved by a plain user: the new file stays the saver's.
  }
  if (fchmod(fd, old.st_mode & 07777) != 0) {
    // Bits the saver may not set (a group it is not in): the umask's mode stays.
  }
}

// Cuts the target and copies the whole temporary file into it.
bool copy_in_place(int from, int to) {
  if (ftruncate(to, 0) != 0) return false;
  std::vector<char> buffer(kCopyChunk);
  for (off_t offset = 0;;) {
    const ssize_t n = pread(from, buffer.data(), buffer.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return sync_file(to);
    if (!write_all(to, std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return false;
    offset += n;
  }
}

// Renaming over the target is refused where the target may be written but not
// replaced: another user's file in a sticky folder, a file mounted in place.
bool refuses_replacing(int error) {
  return error == EPERM || error == EACCES || error == EBUSY || error == EXDEV;
}

}  // namespace

struct ResultsFileWriter::State {
  // How the bytes reach the target.
  enum class Way {
    kUnnamedTemporary,  // linked in place at the end
    kNamedTemporary,    // renamed over the target at the end
    kNewTarget,         // a new target written directly: the folder takes no temporary file
    kInPlace,           // an existing target written directly: a device, a pipe, or a
                        // folder that takes no new file
  };

  Way way = Way::kNewTarget;
  std::string target;  // the file the bytes end up in, links followed
  Descriptor out;      // what write() writes to
  Descriptor existing;  // the existing target, opened for writing
  bool cut = true;      // kInPlace: whether the old content is gone yet
  // A name that a failure or a termination signal must remove: the named
  // temporary file, or a new target not yet complete.
  std::string leftover;
  std::optional<detail::RemovalOnSignal> removal;
  bool failed = false;
  bool committed = false;

  void leave_behind_on_failure(const std::string& name) {
    removal.reset();
    leftover = name;
    removal.emplace(name);
  }
  void keep_leftover() {
    removal.reset();
    leftover.clear();
  }

  // Throws the write failure, after which nothing more is written.
  void check(bool ok) {
    if (ok) return;
    failed = true;
    fail_to_write();
  }

  bool cut_in_place() {
    if (cut) return true;
    cut = true;
    return ftruncate(out.get(), 0) == 0;
  }

  // The temporary file takes the target's place: renamed over it, or, where
  // the target may be written but not replaced, copied into it.
  bool replace_target(const std::string& temporary) {
    if (rename(temporary.c_str(), target.c_str()) == 0) {
      keep_leftover();
      return true;
    }
    if (!existing.is_open() || !refuses_replacing(errno)) return false;
    if (!copy_in_place(out.get(), existing.get()) || !existing.close()) return false;
    unlink(temporary.c_str());
    keep_leftover();
    return true;
  }

  // Gives the finished, synced file the target's name.
  bool put_in_place() {
    switch (way) {
      case Way::kUnnamedTemporary: {
        if (!existing.is_open() && link_unnamed(out.get(), target)) return true;
        // Linked to a temporary name first, as the rename replaces the target
        // in one step; that name is covered like a named temporary file.
        std::string named = temporary_name(target);
        for (int attempt = 1; !link_unnamed(out.get(), named); ++attempt) {
          if (errno != EEXIST || attempt == kNameAttempts) return false;
          named = temporary_name(target);
        }
        leave_behind_on_failure(named);
        return replace_target(named);
      }
      case Way::kNamedTemporary:
        return replace_target(std::string(leftover));
      case Way::kNewTarget:
      case Way::kInPlace:
        return true;
    }
    return false;
  }
};

ResultsFileWriter::ResultsFileWriter(const std::string& path) : state_(std::make_unique<State>()) {
  State& s = *state_;
  const detail::FileTarget located = detail::locate_target(path);
  s.target = located.location;

  // Opening the existing file checks that it may be written; the descriptor
  // serves a write in place if need be. (Without O_NONBLOCK a pipe nobody
  // reads would hang the open.)
  if (located.existing) {
    s.existing = Descriptor(open_retrying(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (!s.existing.is_open()) fail_to_create(path, std::strerror(errno));
    fcntl(s.existing.get(), F_SETFL, fcntl(s.existing.get(), F_GETFL) & ~O_NONBLOCK);
    if (!S_ISREG(located.existing->st_mode)) {  // a device or a pipe is written as it is
      s.way = State::Way::kInPlace;
      s.out = std::move(s.existing);
      return;
    }
  }

  s.out = open_unnamed(folder_of(s.target));
  if (s.out.is_open()) {
    s.way = State::Way::kUnnamedTemporary;
  } else {
    for (int attempt = 0; attempt < kNameAttempts && !s.out.is_open(); ++attempt) {
      const std::string named = temporary_name(s.target);
      s.out = Descriptor(open_retrying(named.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
      if (s.out.is_open()) s.leave_behind_on_failure(named);
      if (!s.out.is_open() && errno != EEXIST) break;
    }
    if (s.out.is_open()) s.way = State::Way::kNamedTemporary;
  }
  if (s.out.is_open()) {
    if (located.existing) keep_owner_and_mode(s.out.get(), *located.existing);
    return;
  }

  if (located.existing) {
    s.way = State::Way::kInPlace;
    s.cut = false;
    s.out = std::move(s.existing);
    return;
  }
  s.way = State::Way::kNewTarget;
  s.out = Descriptor(open_retrying(s.target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!s.out.is_open()) fail_to_create(path, std::strerror(errno));
  s.leave_behind_on_failure(s.target);
}

ResultsFileWriter::~ResultsFileWriter() {
  if (!state_->leftover.empty()) unlink(state_->leftover.c_str());
}

void ResultsFileWriter::write(std::string_view bytes) {
  State& s = *state_;
  if (s.failed || s.committed) fail_to_write();
  s.check(s.cut_in_place());
  s.check(write_all(s.out.get(), bytes));
}

void ResultsFileWriter::commit() {
  State& s = *state_;
  if (s.failed || s.committed) fail_to_write();
  s.check(s.cut_in_place());  // an in-place target is cut even when nothing was written
  s.check(sync_file(s.out.get()));
  s.check(s.put_in_place());
  s.check(s.out.close());
  s.existing.close();
  s.keep_leftover();  // a new target is complete now
  s.check(sync_folder(folder_of(s.target)));
  s.committed = true;
}

void report_file_size_limit_as_write_error() { signal(SIGXFSZ, SIG_IGN); }

}  // namespace fuli
