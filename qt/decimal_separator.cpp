/*
 * Derives the decimal separator character from the system locale's decimal point, through the
 * shared decimal_separator_from.
 */
#include "decimal_separator.h"

#include <QLocale>

#include "fuli/decimal_separator.h"

namespace fuli {

char system_decimal_separator() {
  return decimal_separator_from(QLocale::system().decimalPoint().toStdString());
}

}  // namespace fuli
