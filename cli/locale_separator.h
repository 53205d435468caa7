// The decimal separator of the user's locale settings.
#pragma once

namespace fuli::cli {

// The decimal separator of the locale's decimal point, as LC_ALL, LC_NUMERIC and
// LANG choose it (on Windows: the user's regional decimal symbol); "." when it
// cannot be read.
char locale_decimal_separator();

}  // namespace fuli::cli
