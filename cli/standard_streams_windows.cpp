// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <algorithm>

#include "fuli/windows_text.h"
#include "standard_streams.h"

namespace fuli::cli {

namespace {

HANDLE handle(Stream stream) {
  return GetStdHandle(stream == Stream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

// GetConsoleMode succeeds only on a console handle, so files, pipes and invalid handles fail it.
bool is_console(HANDLE h) {
  DWORD mode;
  return GetConsoleMode(h, &mode) != 0;
}

// Drops trailing line breaks, full stops and spaces from the system message; gives "write error"
// when the system has no text.
std::string last_error_text() {
  const std::string text = system_error_text(GetLastError());
  return text.empty() ? "write error" : text.substr(0, text.find_last_not_of("\r\n. ") + 1);
}

// Pieces small enough for every console's buffer.
constexpr DWORD kConsolePiece = 8192;

}  // namespace

std::optional<std::string> write_to(Stream stream, std::string_view utf8) {
  const HANDLE h = handle(stream);
  if (is_console(h)) {
    const std::wstring wide = utf8_to_wide(utf8);
    // The whole text is converted once, then written in pieces. `at` moves by what the console
    // took, and zero taken ends in failure.
    for (std::size_t at = 0; at < wide.size();) {
      DWORD written = 0;
      const DWORD piece = DWORD(std::min<std::size_t>(wide.size() - at, kConsolePiece));
      if (!WriteConsoleW(h, wide.data() + at, piece, &written, nullptr) || written == 0) {
        return last_error_text();
      }
      at += written;
    }
    return std::nullopt;
  }
  // Files and pipes get the bytes as they are: no code page, no CR added.
  while (!utf8.empty()) {
    DWORD written = 0;
    // WriteFile takes a DWORD count, so one call writes at most 1 GiB; a short write leaves the
    // rest for the next round.
    const DWORD piece = DWORD(std::min<std::size_t>(utf8.size(), 1u << 30));
    if (!WriteFile(h, utf8.data(), piece, &written, nullptr) || written == 0) return last_error_text();
    utf8.remove_prefix(written);
  }
  return std::nullopt;
}

bool is_terminal(Stream stream) { return is_console(handle(stream)); }

}  // namespace fuli::cli
