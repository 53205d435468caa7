/*
 * Maps the locale's decimal point to one printable ASCII character, or '.' when that is
 * impossible.
 */
#include "decimal_separator.h"

#include <QLocale>

namespace fuli {

char decimal_separator_from(const QString& decimal_point) {
  if (decimal_point.isEmpty()) return '.';
  const char16_t first = decimal_point[0].unicode();
  // Only printable ASCII passes: ',' (0x2C) is kept, while a space, a control or a non-ASCII point
  // gives '.'.
  if (first < 0x21 || first > 0x7E) return '.';
  return static_cast<char>(first);
}

char system_decimal_separator() { return decimal_separator_from(QLocale::system().decimalPoint()); }

}  // namespace fuli
