// SPDX-License-Identifier: GPL-3.0-or-later
// The regional decimal separator on Windows: the user's decimal symbol.
#include <windows.h>

#include "fuli/decimal_separator.h"
#include "fuli/windows_text.h"

namespace fuli {

char system_decimal_separator() {
  wchar_t symbol[LOCALE_NAME_MAX_LENGTH];
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, LOCALE_NAME_MAX_LENGTH);
  if (length <= 1) return '.';
  return decimal_separator_from(wide_to_utf8(std::wstring_view(symbol, std::size_t(length - 1))));
}

}  // namespace fuli
