// SPDX-License-Identifier: GPL-3.0-or-later
// Text as an edit control gives it: the pane's line breaks ('\n') are CR LF
// outside, as in the pane's WM_GETTEXT and UI Automation's GetText
// (fuli/text/line_breaks.h turns text coming in into the pane's).
#pragma once

#include <windows.h>
#include <oleauto.h>

#include "fuli/text/document.h"
#include "fuli/text/position.h"

namespace fuli {

// The code units of [start, end) of `document` with every '\n' written as
// CR LF, counted without writing them.
text::Position edit_control_length(const text::Document& document, text::Position start, text::Position end);

// Writes [start, end) of `document`, every '\n' as CR LF, into `out`: at
// most `room` code units, so that a pair may end after its CR, as the
// multi-line edit control cuts its text. Gives the number written. Only
// the part written is read.
text::Position copy_edit_control_text(const text::Document& document, text::Position start, text::Position end,
                                      char16_t* out, text::Position room);

// The same text, at most `max_length` code units of it (all when
// negative), as a new BSTR (null when there is no memory for it), written
// once, straight into the BSTR.
BSTR edit_control_text(const text::Document& document, text::Position start, text::Position end,
                       text::Position max_length = -1);

}  // namespace fuli
