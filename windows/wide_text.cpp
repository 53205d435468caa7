// SPDX-License-Identifier: GPL-3.0-or-later
#include "wide_text.h"

#include "fuli/gbk.h"

namespace fuli {

// wchar_t is UTF-16 on Windows.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

// Straight into the result, one pass: a field may hold a million characters.
std::wstring gbk_to_wide(std::string_view gbk) {
  std::wstring wide(gbk.size(), L'\0');
  wide.resize(gbk_to_utf16(gbk, reinterpret_cast<char16_t*>(wide.data())));
  return wide;
}

std::string wide_to_gbk(std::wstring_view wide) {
  return utf16_to_gbk(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

}  // namespace fuli
