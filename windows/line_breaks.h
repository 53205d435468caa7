// The pane's line breaks and the clipboard's: Windows texts break lines
// with CR LF, the text engine with '\n'.
#pragma once

#include <string>
#include <string_view>

namespace fuli {

// Line breaks of any platform or paragraph mark (CR LF, CR, LF, U+2028,
// U+2029) become the pane's '\n', each one break.
std::u16string with_plain_breaks(std::u16string_view text);
// Every '\n' becomes CR LF.
std::u16string with_crlf_breaks(std::u16string_view text);

}  // namespace fuli
