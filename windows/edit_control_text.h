// Text as an edit control gives it: the pane's line breaks ('\n') are CR LF
// outside (line_breaks.h turns text coming in into the pane's).
#pragma once

#include <string>

#include "fuli/text/document.h"
#include "fuli/text/position.h"

namespace fuli {

// [start, end) of `document` with every '\n' that no CR precedes written as
// CR LF, at most `max_length` code units of it (all when negative). Only
// the part returned is read.
std::u16string edit_control_text(const text::Document& document, text::Position start, text::Position end,
                                 text::Position max_length = -1);

}  // namespace fuli
