// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuli/windows_text.h"

#include <windows.h>

namespace fuli {

std::wstring utf8_to_wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  // The first call has no output buffer and returns the count of UTF-16 units needed; the second
  // fills a string of exactly that size. Empty input returns early instead of making a zero-length
  // call.
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring wide(std::size_t(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
  return wide;
}

std::string wide_to_utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(std::size_t(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), length, nullptr, nullptr);
  return utf8;
}

// FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text, which is why the pointer's
// address is passed cast to wchar_t* and why LocalFree releases it after the copy. A code with no
// message gives 0 and an empty string.
std::string system_error_text(unsigned long error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return {};
  std::string utf8 = wide_to_utf8(std::wstring_view(text, length));
  LocalFree(text);
  return utf8;
}

}  // namespace fuli
