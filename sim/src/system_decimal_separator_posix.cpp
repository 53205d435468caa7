// SPDX-License-Identifier: GPL-3.0-or-later
// The regional decimal separator on POSIX systems: the C library's numeric
// locale, which the window and the command-line tool share.
#include <langinfo.h>
#include <locale.h>

#include "fuli/decimal_separator.h"

namespace fuli {

char system_decimal_separator() {
  // A locale object of its own reads the environment as setlocale(LC_NUMERIC, "")
  // would, and leaves the process's locale (and every other conversion) untouched.
  const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (numeric == static_cast<locale_t>(0)) return '.';
  const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
  const char separator = decimal_separator_from(radix != nullptr ? radix : "");
  freelocale(numeric);
  return separator;
}

}  // namespace fuli
