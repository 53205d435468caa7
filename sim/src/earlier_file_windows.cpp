// SPDX-License-Identifier: GPL-3.0-or-later
#include "earlier_file_windows.h"

#include <memory>

namespace fuli::detail {

namespace {

// The access list and the ownership are kept apart because give_security sets them in two calls
// and treats their failures differently.
constexpr SECURITY_INFORMATION kAccessList = DACL_SECURITY_INFORMATION;
constexpr SECURITY_INFORMATION kOwnership = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION;
// The attributes a file's basic information may set.
constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                      FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED |
                                      FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_TEMPORARY;
// One 1 MiB heap buffer is used for each stream copied.
constexpr DWORD kCopyChunk = 1 << 20;

struct HandleCloser {
  void operator()(HANDLE h) const { CloseHandle(h); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

// A failure gives a null handle, and the cause is left in GetLastError for the caller to read.
OwnedHandle open(const std::wstring& path, DWORD access, DWORD share, DWORD disposition) {
  const HANDLE h = CreateFileW(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  return OwnedHandle(h == INVALID_HANDLE_VALUE ? nullptr : h);
}

// A file system that keeps no security descriptors or no streams (FAT) says so with these.
bool not_kept_here(DWORD error) {
  // These are the errors that mean "not supported" rather than a real failure; callers treat them
  // as an empty result.
  return error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED || error == ERROR_CALL_NOT_IMPLEMENTED ||
         error == ERROR_INVALID_PARAMETER;
}

DWORD read_security(HANDLE file, std::vector<unsigned char>& security) {
  DWORD needed = 0;
  // This first call passes no buffer and only asks how many bytes the descriptor needs.
  GetKernelObjectSecurity(file, kAccessList | kOwnership, nullptr, 0, &needed);
  // A zero size with a "not kept" error leaves the security empty and counts as success, so
  // give_security later does nothing.
  if (needed == 0) return not_kept_here(GetLastError()) ? ERROR_SUCCESS : GetLastError();
  security.resize(needed);
  if (!GetKernelObjectSecurity(file, kAccessList | kOwnership, security.data(), needed, &needed)) {
    security.clear();
    return GetLastError();
  }
  return ERROR_SUCCESS;
}

DWORD read_streams(const std::wstring& path, std::vector<std::wstring>& streams) {
  WIN32_FIND_STREAM_DATA found;
  const HANDLE search = FindFirstStreamW(path.c_str(), FindStreamInfoStandard, &found, 0);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // A file with no streams to list (ERROR_HANDLE_EOF), or a file system without streams, gives
    // an empty list and success.
    return error == ERROR_HANDLE_EOF || not_kept_here(error) ? ERROR_SUCCESS : error;
  }
  do {
    // The unnamed stream "::$DATA" is the file's main content and is written separately; only the
    // named streams are collected.
    if (std::wstring name = found.cStreamName; name != L"::$DATA") streams.push_back(std::move(name));
  } while (FindNextStreamW(search, &found));
  // The loop ends when FindNextStreamW fails. ERROR_HANDLE_EOF there means the list simply ended.
  const DWORD error = GetLastError();
  FindClose(search);
  return error == ERROR_HANDLE_EOF ? ERROR_SUCCESS : error;
}

DWORD copy_stream(const std::wstring& from, const std::wstring& to) {
  const OwnedHandle source = open(from, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  if (!source) return GetLastError();
  // CREATE_NEW fails if the target already has a stream of that name.
  const OwnedHandle copy = open(to, GENERIC_WRITE, 0, CREATE_NEW);
  if (!copy) return GetLastError();
  std::unique_ptr<char[]> buffer(new char[kCopyChunk]);
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(source.get(), buffer.get(), kCopyChunk, &read, nullptr)) return GetLastError();
    if (read == 0) return ERROR_SUCCESS;
    // WriteFile is repeated until the whole chunk is out, because one call may write fewer bytes
    // than asked.
    for (DWORD at = 0; at < read;) {
      DWORD written = 0;
      if (!WriteFile(copy.get(), buffer.get() + at, read - at, &written, nullptr)) return GetLastError();
      at += written;
    }
  }
}

}  // namespace

DWORD read_earlier_file(const std::wstring& path, EarlierFile& earlier) {
  // The file is opened only to read its security and attributes, sharing every access so that a
  // file open elsewhere can still be read.
  const OwnedHandle file =
      open(path, READ_CONTROL | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
           OPEN_EXISTING);
  if (!file) return GetLastError();
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(file.get(), &information)) return GetLastError();
  earlier.attributes = information.dwFileAttributes;
  earlier.created = information.ftCreationTime;
  // A security error returns early, after the attributes and creation time have already been
  // stored in earlier.
  if (const DWORD error = read_security(file.get(), earlier.security)) return error;
  return read_streams(path, earlier.streams);
}

DWORD copy_streams(const EarlierFile& earlier, const std::wstring& from, const std::wstring& to) {
  for (const std::wstring& stream : earlier.streams) {
    // Each stream name is appended to both paths, for example path + ":notes:$DATA", and the first
    // error stops the copy.
    if (const DWORD error = copy_stream(from + stream, to + stream)) return error;
  }
  return ERROR_SUCCESS;
}

DWORD give_security(HANDLE file, const EarlierFile& earlier) {
  if (earlier.security.empty()) return ERROR_SUCCESS;
  // The const_cast is needed because the API takes a non-const descriptor pointer.
  const auto descriptor = PSECURITY_DESCRIPTOR(const_cast<unsigned char*>(earlier.security.data()));
  // The access list is set first. Only its failure is reported, and only when the file system does
  // support descriptors.
  if (!SetKernelObjectSecurity(file, kAccessList, descriptor)) {
    const DWORD error = GetLastError();
    return not_kept_here(error) ? ERROR_SUCCESS : error;
  }
  if (!SetKernelObjectSecurity(file, kOwnership, descriptor)) {
    // Another user's file saved by a plain user: the new file stays the saver's.
  }
  return ERROR_SUCCESS;
}

DWORD give_attributes(HANDLE file, const EarlierFile* earlier) {
  FILE_BASIC_INFO basic{};
  // The archive bit is always set. The time fields left at zero in FILE_BASIC_INFO tell Windows to
  // keep those times unchanged.
  basic.FileAttributes = FILE_ATTRIBUTE_ARCHIVE;
  if (earlier != nullptr) {
    // Only the settable attributes of the earlier file are carried over, and its creation time is
    // restored so the replacement keeps it.
    basic.FileAttributes |= earlier->attributes & kSettableAttributes;
    basic.CreationTime.LowPart = earlier->created.dwLowDateTime;
    basic.CreationTime.HighPart = LONG(earlier->created.dwHighDateTime);
  }
  return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) ? ERROR_SUCCESS : GetLastError();
}

}  // namespace fuli::detail
