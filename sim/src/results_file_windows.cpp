// SPDX-License-Identifier: GPL-3.0-or-later
// The results file on Windows. The bytes go to a temporary file beside the
// target that is marked for deletion from the moment it exists, so that
// however the program ends (TerminateProcess included) closing its handle
// removes it. Once every byte is on disk it takes over what ReplaceFileW
// keeps of the earlier file (attributes, creation time, security descriptor,
// alternate data streams), loses the mark and is renamed over the target
// through its own handle. A device or a pipe is written in place. Paths are
// UTF-8 and reach the system through the wide-character functions, as full
// "\\?\" paths, so no 260-character limit applies.
#include <windows.h>

#include <optional>
#include <random>
#include <string>

#include "console_events_windows.h"
#include "earlier_file_windows.h"
#include "fuli/results_file.h"
#include "fuli/windows_text.h"
#include "results_file_failures.h"
#include "system_path_windows.h"

namespace fuli {

namespace {

using detail::EarlierFile;

constexpr int kNameAttempts = 100;
// The temporary name keeps this much of the target's name, so that it stays
// within the file system's limit for any name.
constexpr std::size_t kNameKept = 200;

[[noreturn]] void fail_to_create(const std::string& path, DWORD error) {
  detail::fail_to_create(path, system_error_text(error));
}

// A fresh name beside the target, hidden from a casual look at the folder.
std::wstring temporary_name(const std::wstring& target) {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  static constexpr wchar_t kDigits[] = L"0123456789abcdefghijklmnopqrstuvwxyz";
  const auto slash = target.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
  const std::wstring name = slash == std::wstring::npos ? target : target.substr(slash + 1);
  std::wstring suffix;
  for (int i = 0; i < 10; ++i) suffix += kDigits[generator() % 36];
  return folder + L"." + name.substr(0, kNameKept) + L"." + suffix + L".tmp";
}

bool mark_for_deletion(HANDLE file, bool marked) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = marked;
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

bool rename_over(HANDLE file, const std::wstring& target) {
  const DWORD name_bytes = DWORD(target.size() * sizeof(wchar_t));
  std::string buffer(sizeof(FILE_RENAME_INFO) + name_bytes, '\0');
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = TRUE;
  rename->RootDirectory = nullptr;
  rename->FileNameLength = name_bytes;
  target.copy(rename->FileName, target.size());
  return SetFileInformationByHandle(file, FileRenameInfo, rename, DWORD(buffer.size())) != 0;
}

// Console input takes no bytes; every other device or pipe is written as it
// is. Asking needs a handle open for reading too, which "CON" refuses (for
// reading alone it would be the console's input, for writing its output).
bool is_console_input(const std::wstring& device) {
  const HANDLE reading = CreateFileW(device.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (reading == INVALID_HANDLE_VALUE) return false;
  DWORD events;
  const bool input = GetNumberOfConsoleInputEvents(reading, &events) != 0;
  CloseHandle(reading);
  return input;
}

}  // namespace

struct ResultsFileWriter::State {
  std::wstring target;  // the system's name of it
  std::wstring temporary;
  std::optional<EarlierFile> earlier;
  HANDLE out = INVALID_HANDLE_VALUE;
  bool in_place = false;  // a device or a pipe
  bool failed = false;
  bool committed = false;

  // Throws the write failure, after which nothing more is written.
  void check(bool ok) {
    if (ok) return;
    failed = true;
    detail::fail_to_write();
  }

  // Closing the handle removes a temporary file still marked for deletion.
  bool close() {
    const bool closed = out == INVALID_HANDLE_VALUE || CloseHandle(out);
    out = INVALID_HANDLE_VALUE;
    return closed;
  }

  // Fails with the reason and leaves no temporary file behind.
  [[noreturn]] void abandon(const std::string& path, DWORD error) {
    close();
    DeleteFileW(temporary.c_str());
    fail_to_create(path, error);
  }

  bool put_in_place() {
    if (!FlushFileBuffers(out) || detail::give_attributes(out, earlier ? &*earlier : nullptr) != ERROR_SUCCESS) {
      return false;
    }
    const detail::ReplacingTarget replacing;
    if (!mark_for_deletion(out, false)) return false;
    if (rename_over(out, target)) return true;
    mark_for_deletion(out, true);
    return false;
  }
};

ResultsFileWriter::ResultsFileWriter(const std::string& path) : state_(std::make_unique<State>()) {
  State& s = *state_;
  if (path.empty()) fail_to_create(path, ERROR_PATH_NOT_FOUND);
  s.target = detail::system_path(utf8_to_wide(path));

  // A read-only file is refused as Windows refuses to open it for writing,
  // also where the system would let an administrator through (Wine as root).
  const DWORD attributes = GetFileAttributesW(s.target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    fail_to_create(path, ERROR_ACCESS_DENIED);
  }

  // What is there now decides the way: a device or a pipe is written in
  // place, and its opening gives the true reason when it cannot be.
  const HANDLE existing = CreateFileW(s.target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (existing == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND || detail::names_device(s.target)) fail_to_create(path, error);
  } else if (const DWORD type = GetFileType(existing); type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
    if (type == FILE_TYPE_CHAR && is_console_input(s.target)) {
      CloseHandle(existing);
      fail_to_create(path, ERROR_ACCESS_DENIED);
    }
    s.out = existing;
    s.in_place = true;
    return;
  } else {
    CloseHandle(existing);
    // The target is opened as the save replaces it (for writing, no
    // sharing), so a file another program holds open is refused now with the
    // system's reason, and the earlier file stays untouched.
    const HANDLE unshared =
        CreateFileW(s.target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (unshared == INVALID_HANDLE_VALUE) fail_to_create(path, GetLastError());
    CloseHandle(unshared);
    s.earlier.emplace();
    if (const DWORD error = detail::read_earlier_file(s.target, *s.earlier)) fail_to_create(path, error);
  }

  detail::end_on_console_events();
  // The right to give the file away serves only to keep the earlier owner,
  // and a folder may not grant it.
  DWORD access = GENERIC_WRITE | DELETE | WRITE_DAC | WRITE_OWNER;
  for (int attempt = 0; attempt < kNameAttempts && s.out == INVALID_HANDLE_VALUE; ++attempt) {
    s.temporary = temporary_name(s.target);
    s.out = CreateFileW(s.temporary.c_str(), access, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (s.out != INVALID_HANDLE_VALUE) break;
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED && (access & WRITE_OWNER) != 0) {
      access &= ~DWORD(WRITE_OWNER);
    } else if (error != ERROR_FILE_EXISTS) {
      break;
    }
  }
  if (s.out == INVALID_HANDLE_VALUE) fail_to_create(path, GetLastError());
  // Streams are opened by name, which a file marked for deletion refuses;
  // the earlier file's access list may shut the saver out, so it comes last.
  if (s.earlier) {
    if (const DWORD error = detail::copy_streams(*s.earlier, s.target, s.temporary)) s.abandon(path, error);
  }
  if (!mark_for_deletion(s.out, true)) s.abandon(path, GetLastError());
  if (s.earlier) {
    if (const DWORD error = detail::give_security(s.out, *s.earlier)) s.abandon(path, error);
  }
}

ResultsFileWriter::~ResultsFileWriter() { state_->close(); }

void ResultsFileWriter::write(std::string_view bytes) {
  State& s = *state_;
  if (s.failed || s.committed) detail::fail_to_write();
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD piece = bytes.size() < (1u << 30) ? DWORD(bytes.size()) : DWORD(1u << 30);
    s.check(WriteFile(s.out, bytes.data(), piece, &written, nullptr) && written != 0);
    bytes.remove_prefix(written);
  }
}

void ResultsFileWriter::commit() {
  State& s = *state_;
  if (s.failed || s.committed) detail::fail_to_write();
  // A device or a pipe has taken each byte as it was written.
  if (!s.in_place) {
    s.check(s.put_in_place());
    s.check(FlushFileBuffers(s.out) != 0);  // the new name, on disk too
  }
  s.check(s.close());
  s.committed = true;
}

std::string full_path(const std::string& path) {
  return wide_to_utf8(detail::full_wide_path(utf8_to_wide(path)));
}

// Windows has no file-size limit that ends a program.
void report_file_size_limit_as_write_error() {}

}  // namespace fuli
