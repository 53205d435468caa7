// The results file on Windows: the bytes go to a temporary file in the
// target's folder, flushed to disk and moved over the target in one step
// (MoveFileExW, replacing, write-through) only when every write succeeded.
// Paths are UTF-8 and reach the system through the wide-character functions.
#include <windows.h>

#include <random>
#include <string>

#include "fuli/results_file.h"
#include "fuli/windows_text.h"
#include "results_file_failures.h"

namespace fuli {

namespace {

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
  return folder + L"." + name.substr(0, 200) + L"." + suffix + L".tmp";
}

std::wstring full_wide_path(const std::wstring& path) {
  const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (length == 0) return path;
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
  if (written == 0 || written >= length) return path;
  full.resize(written);
  return full;
}

}  // namespace

struct ResultsFileWriter::State {
  std::wstring target;
  std::wstring temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  bool failed = false;
  bool committed = false;

  void close() {
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
  }
};

ResultsFileWriter::ResultsFileWriter(const std::string& path) : state_(std::make_unique<State>()) {
  State& s = *state_;
  if (path.empty()) fail_to_create(path, ERROR_PATH_NOT_FOUND);
  s.target = full_wide_path(utf8_to_wide(path));

  // A read-only file is refused as Windows refuses to open it for writing,
  // also where the system would let an administrator through (Wine as root).
  const DWORD attributes = GetFileAttributesW(s.target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    fail_to_create(path, ERROR_ACCESS_DENIED);
  }
  // The target is opened as the save opens it (for writing, no sharing), so a
  // folder or a file another program holds open is refused now with the
  // system's reason, and the earlier file stays untouched.
  const HANDLE existing = CreateFileW(s.target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (existing != INVALID_HANDLE_VALUE) {
    CloseHandle(existing);
  } else if (const DWORD error = GetLastError(); error != ERROR_FILE_NOT_FOUND) {
    fail_to_create(path, error);
  }

  for (int attempt = 0; attempt < 100; ++attempt) {
    s.temporary = temporary_name(s.target);
    s.file = CreateFileW(s.temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (s.file != INVALID_HANDLE_VALUE) return;
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  fail_to_create(path, GetLastError());
}

ResultsFileWriter::~ResultsFileWriter() {
  State& s = *state_;
  s.close();
  if (!s.committed) DeleteFileW(s.temporary.c_str());
}

void ResultsFileWriter::write(std::string_view bytes) {
  State& s = *state_;
  if (s.failed || s.committed) detail::fail_to_write();
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD piece = bytes.size() < (1u << 30) ? DWORD(bytes.size()) : DWORD(1u << 30);
    if (!WriteFile(s.file, bytes.data(), piece, &written, nullptr) || written == 0) {
      s.failed = true;
      detail::fail_to_write();
    }
    bytes.remove_prefix(written);
  }
}

void ResultsFileWriter::commit() {
  State& s = *state_;
  if (s.failed || s.committed) detail::fail_to_write();
  s.failed = true;  // until every step below has succeeded
  const bool flushed = FlushFileBuffers(s.file) != 0;
  const bool closed = CloseHandle(s.file) != 0;
  s.file = INVALID_HANDLE_VALUE;
  if (!flushed || !closed) detail::fail_to_write();
  // The file was hidden while it was incomplete; in place, it is a plain file.
  if (!SetFileAttributesW(s.temporary.c_str(), FILE_ATTRIBUTE_NORMAL) ||
      !MoveFileExW(s.temporary.c_str(), s.target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    detail::fail_to_write();
  }
  s.committed = true;
  s.failed = false;
}

std::string full_path(const std::string& path) { return wide_to_utf8(full_wide_path(utf8_to_wide(path))); }

// Windows has no file-size limit that ends a program.
void report_file_size_limit_as_write_error() {}

}  // namespace fuli
