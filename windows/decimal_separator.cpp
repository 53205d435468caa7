// SPDX-License-Identifier: GPL-3.0-or-later
#include "decimal_separator.h"

#include <windows.h>

#include "fuli/decimal_separator.h"
#include "wide_text.h"

namespace fuli {

char system_decimal_separator() {
  wchar_t symbol[8] = {};
  // When the lookup fails, '.' is used; the buffer of 8 wide characters holds the symbol and its
  // terminator.
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8) == 0) return '.';
  return decimal_separator_from(wide_to_utf8(symbol));
}

}  // namespace fuli
