// SPDX-License-Identifier: GPL-3.0-or-later
// The items a screen reader asks a text box for, by Qt's boundary types, as
// the text engine finds them (fuli/text/accessible_text.h): the fields and
// the results pane answer alike.
#pragma once

#include <QAccessible>

#include "fuli/text/accessible_text.h"

namespace fuli {

// The character, word, sentence, line or paragraph before, at or after the
// offset; any other boundary type asks for the whole text, which is only
// "at" an offset in the text. Nothing found is the span (-1, -1).
text::TextSpan accessible_span(const text::Editor& editor, int offset, QAccessible::TextBoundaryType type,
                               text::Relative which);

}  // namespace fuli
