#include "wide_text.h"

#include "fuli/gbk.h"

namespace fuli {

// wchar_t is UTF-16 on Windows.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring gbk_to_wide(std::string_view gbk) {
  const std::u16string utf16 = gbk_to_utf16(gbk);
  return std::wstring(utf16.begin(), utf16.end());
}

std::string wide_to_gbk(std::wstring_view wide) {
  return utf16_to_gbk(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

}  // namespace fuli
