// The decimal separator the conversions read and write, from a locale's
// decimal point.
#pragma once

#include <string_view>

namespace fuli {

// The first character of the decimal point (UTF-8) when it is a visible ASCII
// character; "." otherwise, and when the decimal point is empty.
char decimal_separator_from(std::string_view decimal_point);

}  // namespace fuli
