// SPDX-License-Identifier: GPL-3.0-or-later
// The text around an offset that screen readers ask for, by unit: a
// character, a word or a sentence (boundaries.h's item_around, on a window
// of at most kAccessibleReach code units each way, so a query costs the
// same in a text of ten million), a line (a row on screen in a box of many
// lines, as in Qt's own text views; the whole text in a box of one line),
// or a paragraph (a line of the text). Lines and paragraphs never include
// their line break.
#pragma once

#include "fuli/text/editor.h"
#include "fuli/text/position.h"

namespace fuli::text {

// How far from a position the text that screen readers and input methods
// are given reaches, each way: every box answers them on this window.
constexpr Position kAccessibleReach = 1'000;

enum class AccessibleUnit { Character, Word, Sentence, Line, Paragraph };
// The item before the one at the offset, that one, or the one after it.
enum class Relative { Before, At, After };

struct TextSpan {
  Position start = -1;
  Position end = -1;
  bool found() const { return start >= 0; }
  friend bool operator==(TextSpan, TextSpan) = default;
};

// Not found (start and end -1) for an offset outside the text and for no
// item before the first or after the last.
TextSpan accessible_item(const Editor& editor, Position offset, AccessibleUnit unit, Relative which);

}  // namespace fuli::text
