// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal separator the conversions read and write: one rule, and one
// source in the system's settings, for the window and the command-line tool.
#pragma once

#include <string_view>

namespace fuli {

// Whether c can separate the fraction in the decimal text form without
// changing what other texts mean: a visible ASCII character that is no digit,
// no sign and no exponent letter ("e", "E"). Blanks and control characters are
// not visible.
bool usable_decimal_separator(char c);

// The first character of the decimal point (UTF-8) when it is usable; "."
// otherwise, and when the decimal point is empty.
char decimal_separator_from(std::string_view decimal_point);

// The decimal separator of the user's regional settings now, read afresh on
// every call. On POSIX systems: the C library's numeric locale as the
// environment chooses it (LC_ALL, LC_NUMERIC, LANG); "." when that locale
// cannot be loaded.
char system_decimal_separator();

}  // namespace fuli
