// SPDX-License-Identifier: GPL-3.0-or-later
// Line breaks as the editable boxes of many lines hold them: one '\n' for
// each break, whichever platform or paragraph mark the text came with.
#pragma once

#include <string>

namespace fuli::text {

// CR LF, a lone CR, U+2028 and U+2029 each become one '\n'; a lone LF
// stays. Done in place: a text of plain breaks is kept as it came.
std::u16string with_plain_breaks(std::u16string text);

}  // namespace fuli::text
