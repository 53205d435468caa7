// SPDX-License-Identifier: GPL-3.0-or-later
// Where the results file goes on a POSIX system, and whether it may go there.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

namespace fuli::detail {

struct FileTarget {
  // Where the bytes end up, symbolic links followed: an existing file in its
  // real folder, or the name that a dangling link makes.
  std::string location;
  std::optional<struct stat> existing;  // the file there now
};

// Throws "Cannot create file" for a folder, for a file that no one may write
// (no write permission bit at all: read-only even for the administrator), and
// for a symbolic link that the kernel's protected-links rule would not follow.
FileTarget locate_target(const std::string& path);

std::string folder_of(const std::string& path);
std::string name_of(const std::string& path);

}  // namespace fuli::detail
