// The decimal separator of the number conversions, from the regional settings.
#pragma once

#include <QString>

namespace fuli {

// The first character of the locale's decimal point when that is an ASCII
// character, "." otherwise (and when it is empty).
char decimal_separator_from(const QString& decimal_point);

// The decimal separator of the user's regional settings now.
char system_decimal_separator();

}  // namespace fuli
