#include "fuli/decimal_separator.h"

namespace fuli {

char decimal_separator_from(std::string_view decimal_point) {
  if (decimal_point.empty()) return '.';
  const auto first = static_cast<unsigned char>(decimal_point.front());
  return first >= 0x21 && first <= 0x7E ? static_cast<char>(first) : '.';
}

}  // namespace fuli
