// Text as an edit control gives it: the pane's line breaks ('\n') are CR LF
// outside, as in the pane's WM_GETTEXT (line_breaks.h turns text coming in
// into the pane's).
#pragma once

#include <windows.h>
#include <oleauto.h>

#include "fuli/text/document.h"
#include "fuli/text/position.h"

namespace fuli {

// [start, end) of `document` with every '\n' written as CR LF, at most
// `max_length` code units of it (all when negative), as a new BSTR (null
// when there is no memory for it). Only the part returned is read, and it
// is written once, straight into the BSTR.
BSTR edit_control_text(const text::Document& document, text::Position start, text::Position end,
                       text::Position max_length = -1);

}  // namespace fuli
