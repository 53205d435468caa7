// SPDX-License-Identifier: GPL-3.0-or-later
// The pane's line breaks as Windows texts hold them: the text engine breaks
// lines with '\n' (fuli/text/line_breaks.h makes text coming in so), the
// clipboard with CR LF.
#pragma once

#include <string>
#include <string_view>

namespace fuli {

// Every '\n' becomes CR LF.
std::u16string with_crlf_breaks(std::u16string_view text);

}  // namespace fuli
