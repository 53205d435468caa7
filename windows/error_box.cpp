// SPDX-License-Identifier: GPL-3.0-or-later
#include "error_box.h"

#include <algorithm>

namespace fuli {
namespace {

// Each of head and tail keeps at most this many characters and lines.
constexpr std::size_t kKeptChars = 500;
constexpr std::size_t kKeptLines = 12;

bool low_surrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Moves a cut position off the second half of a surrogate pair.
std::size_t whole_char(const std::wstring& text, std::size_t at) {
  // A cut that lands on a low surrogate moves back one unit, so the pair is not split.
  return at > 0 && at < text.size() && low_surrogate(text[at]) ? at - 1 : at;
}

std::wstring head(const std::wstring& text) {
  std::wstring part = text.substr(0, whole_char(text, kKeptChars));
  std::size_t at = 0;
  // After each find, `at` steps past the break. When 12 breaks are found, at - 1 is the 12th
  // break, so 12 lines are kept without it.
  for (std::size_t n = 0; n < kKeptLines; ++n, ++at) {
    at = part.find(L'\n', at);
    if (at == std::wstring::npos) return part;
  }
  return part.substr(0, at - 1);
}

std::wstring tail(const std::wstring& text) {
  const std::size_t from = text.size() > kKeptChars ? whole_char(text, text.size() - kKeptChars) : 0;
  std::wstring part = text.substr(from);
  std::size_t at = part.size();
  // Searching back from the end, the part after the 12th break from the end is kept, so the last
  // 12 lines remain.
  for (std::size_t n = 0; n < kKeptLines; ++n) {
    at = at > 0 ? part.rfind(L'\n', at - 1) : std::wstring::npos;
    if (at == std::wstring::npos) return part;
  }
  return part.substr(at + 1);
}

}  // namespace

std::wstring shortened_for_box(const std::wstring& text) {
  const std::wstring first = head(text);
  const std::wstring last = tail(text);
  // When head and tail together are as long as the text, the text is shown whole.
  std::wstring shown = first.size() + last.size() >= text.size() ? text : first + L" … " + last;
  // MessageBoxW stops at the first NUL, so any NUL inside the text would hide the rest.
  std::replace(shown.begin(), shown.end(), L'\0', L' ');
  return shown;
}

void show_error_box(HWND owner, const std::wstring& title, const std::wstring& text) {
  MessageBoxW(owner, shortened_for_box(text).c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

void show_information_box(HWND owner, const std::wstring& title, const std::wstring& text) {
  // Unlike the error box, the text is shown unshortened.
  MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION);
}

}  // namespace fuli
