// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuli/text/boundaries.h"

namespace fuli::text {

// One rule for what a key may type in every box: anything but the control
// characters. Private-use characters (the user-defined characters of code
// page 936 map there), joiners, marks and emoji are text; a surrogate is
// accepted alone, as Windows delivers a pair in two character messages.
bool is_typeable(std::u16string_view text) {
  if (text.empty()) return false;
  for (char16_t c : text)
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
  return true;
}

}  // namespace fuli::text
