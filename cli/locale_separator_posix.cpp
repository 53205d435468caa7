#include "locale_separator.h"

#include <langinfo.h>
#include <locale.h>

#include "fuli/decimal_separator.h"

namespace fuli::cli {

char locale_decimal_separator() {
  // A locale object of its own leaves the process's C locale (and with it every
  // other conversion) untouched.
  const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (numeric == static_cast<locale_t>(0)) return '.';
  const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
  const char separator = decimal_separator_from(radix != nullptr ? radix : "");
  freelocale(numeric);
  return separator;
}

}  // namespace fuli::cli
