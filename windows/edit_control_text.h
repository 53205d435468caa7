// Text as an edit control gives and takes it: the pane's line breaks ('\n')
// are CR LF outside, and CR LF coming in is one line break.
#pragma once

#include <string>
#include <string_view>

#include "fuli/text/document.h"
#include "fuli/text/position.h"

namespace fuli {

// [start, end) of `document` with every '\n' that no CR precedes written as
// CR LF, at most `max_length` code units of it (all when negative). Only
// the part returned is read.
std::u16string edit_control_text(const text::Document& document, text::Position start, text::Position end,
                                 text::Position max_length = -1);

// `text` with every CR LF as '\n'; a lone CR stays.
std::u16string pane_text_of(std::u16string_view text);

}  // namespace fuli
