// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuli/decimal_separator.h"

namespace fuli {

bool usable_decimal_separator(char c) {
  // The range 0x21..0x7E leaves out blanks, control characters and every byte above 0x7F. A
  // multi-byte UTF-8 decimal point therefore falls back to ".".
  const bool visible_ascii = c >= 0x21 && c <= 0x7E;
  const bool has_a_meaning = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E';
  return visible_ascii && !has_a_meaning;
}

char decimal_separator_from(std::string_view decimal_point) {
  if (decimal_point.empty() || !usable_decimal_separator(decimal_point.front())) return '.';
  return decimal_point.front();
}

}  // namespace fuli
