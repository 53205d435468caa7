// SPDX-License-Identifier: GPL-3.0-or-later
// What a new results file keeps from the earlier file it replaces, as
// ReplaceFileW keeps it: the attributes, the creation time, the security
// descriptor (owner, group and access list) and the alternate data streams.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace fuli::detail {

struct EarlierFile {
  DWORD attributes = 0;
  FILETIME created{};
  std::vector<unsigned char> security;  // self-relative; empty where the file system keeps none
  std::vector<std::wstring> streams;    // ":NAME:$DATA" of each alternate data stream
};

// Each returns ERROR_SUCCESS or the system's error code.

DWORD read_earlier_file(const std::wstring& path, EarlierFile& earlier);

// Copies the streams by name: onto a file that is not marked for deletion.
DWORD copy_streams(const EarlierFile& earlier, const std::wstring& from, const std::wstring& to);

// The access list must be kept; the owner and the group are kept where the
// user may give them away (an administrator, or the user's own file).
DWORD give_security(HANDLE file, const EarlierFile& earlier);

// The earlier file's attributes and creation time, with the archive mark a
// changed file gets; a new file (no earlier file) gets the archive mark alone.
DWORD give_attributes(HANDLE file, const EarlierFile* earlier);

}  // namespace fuli::detail
