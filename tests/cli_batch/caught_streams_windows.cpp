// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <string>

#include "caught_streams.h"

namespace fuli::testing {

// saved_output and saved_error are read at construction, before the constructor's SetStdHandle
// calls, so they hold the process's original handles.
struct CaughtStreams::Files {
  HANDLE output = fresh_file();
  HANDLE error = fresh_file();
  HANDLE saved_output = GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE saved_error = GetStdHandle(STD_ERROR_HANDLE);

  // A file of its own, deleted when closed.
  static HANDLE fresh_file() {
    // GetTempFileNameW with 0 creates an empty file under a unique name. CreateFileW reopens it
    // with no sharing and FILE_FLAG_DELETE_ON_CLOSE, so the file is gone once its handle closes.
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, folder);
    GetTempFileNameW(folder, L"fcb", 0, name);
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  }
};

namespace {

// Sizes the string from GetFileSize's low 32 bits and reads from the start. It trims to the bytes
// actually read. It then moves the pointer back to the end so later writes through the handle
// append.
std::string contents(HANDLE file) {
  std::string bytes(GetFileSize(file, nullptr), '\0');
  SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  DWORD read = 0;
  if (!bytes.empty()) ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr);
  bytes.resize(read);
  SetFilePointer(file, 0, nullptr, FILE_END);
  return bytes;
}

}  // namespace

CaughtStreams::CaughtStreams() : files_(new Files) {
  // Only the process's standard handles change; code that writes through them lands in the files.
  SetStdHandle(STD_OUTPUT_HANDLE, files_->output);
  SetStdHandle(STD_ERROR_HANDLE, files_->error);
}

CaughtStreams::~CaughtStreams() {
  SetStdHandle(STD_OUTPUT_HANDLE, files_->saved_output);
  SetStdHandle(STD_ERROR_HANDLE, files_->saved_error);
  // Closing deletes both files. The saved handles are not closed, because GetStdHandle hands back
  // the process's own handles rather than copies.
  CloseHandle(files_->output);
  CloseHandle(files_->error);
  delete files_;
}

std::string CaughtStreams::output() const { return contents(files_->output); }
std::string CaughtStreams::error() const { return contents(files_->error); }

}  // namespace fuli::testing
