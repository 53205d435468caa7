#include "locale_separator.h"

#include <langinfo.h>
#include <locale.h>

namespace fuli::cli {

char locale_decimal_separator() {
  // A locale object of its own leaves the process's C locale (and with it every
  // other conversion) untouched.
  const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (numeric == static_cast<locale_t>(0)) return '.';
  const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
  char separator = '.';
  if (radix != nullptr && radix[0] != '\0' && static_cast<unsigned char>(radix[0]) < 0x80) {
    separator = radix[0];
  }
  freelocale(numeric);
  return separator;
}

}  // namespace fuli::cli
