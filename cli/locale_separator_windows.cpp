/*
 * Asks Windows for the user's decimal symbol and turns it into one separator character.
 */
#include <windows.h>

#include "fuli/decimal_separator.h"
#include "fuli/windows_text.h"
#include "locale_separator.h"

namespace fuli::cli {

char locale_decimal_separator() {
  wchar_t symbol[LOCALE_NAME_MAX_LENGTH];
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, LOCALE_NAME_MAX_LENGTH);
  // The length counts the closing null: 0 means failure, 1 an empty symbol.
  if (length <= 1) return '.';
  return decimal_separator_from(wide_to_utf8(std::wstring_view(symbol, std::size_t(length - 1))));
}

}  // namespace fuli::cli
