// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_target_posix.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "results_file_failures.h"

namespace fuli::detail {

namespace {

// As many links in a row as the kernel follows before it reports ELOOP.
constexpr int kMaxLinkHops = 40;

// The kernel's rule for protected symbolic links (fs.protected_symlinks): in a
// sticky, world-writable folder such as /tmp a link is followed only when it
// belongs to the user who follows it or to the folder's owner. The writer
// follows dangling links itself, so it applies the rule itself; otherwise
// another user's link planted there could send the administrator's file
// anywhere.
bool may_follow(const std::string& link, const struct stat& link_info) {
  if (link_info.st_uid == geteuid()) return true;
  struct stat folder {};
  if (stat(folder_of(link).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || link_info.st_uid == folder.st_uid;
}

// The path with the links of its last step followed, each under the rule
// above. A loop is left to the open that follows, which reports ELOOP.
std::string follow_links(const std::string& typed) {
  std::string path = typed;
  for (int hops = 0; hops < kMaxLinkHops; ++hops) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    if (!may_follow(path, info)) fail_to_create(typed, std::strerror(EACCES));
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return path;
    const std::string next(target.data(), static_cast<std::size_t>(length));
    path = next.front() == '/' ? next : folder_of(path) + "/" + next;
  }
  return path;
}

// Where an existing file really is, so that the new one is put in place beside
// it rather than over a link to it.
std::string real_location(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string location = resolved;
  free(resolved);
  return location;
}

}  // namespace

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

FileTarget locate_target(const std::string& path) {
  if (path.empty()) fail_to_create(path, std::strerror(ENOENT));
  const std::string followed = follow_links(path);

  struct stat info {};
  if (stat(followed.c_str(), &info) != 0) {
    if (errno != ENOENT) fail_to_create(path, std::strerror(errno));
    return FileTarget{followed, std::nullopt};
  }
  if (S_ISDIR(info.st_mode)) fail_to_create(path, std::strerror(EISDIR));
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) fail_to_create(path, std::strerror(EACCES));
  return FileTarget{real_location(followed), info};
}

}  // namespace fuli::detail
