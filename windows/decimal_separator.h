// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal separator of the number conversions, from the regional settings.
#pragma once

namespace fuli {

// The decimal separator of the user's regional settings now.
char system_decimal_separator();

}  // namespace fuli
