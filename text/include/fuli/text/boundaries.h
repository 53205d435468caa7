// SPDX-License-Identifier: GPL-3.0-or-later
// Caret stops and the items of a text: grapheme clusters (extended, as in
// Unicode's text segmentation, from the generated property table), words by
// one rule for every box, and sentences for screen readers. Each function
// looks at a bounded window around the position, so a step costs the same in
// a text of ten characters and of ten million.
#pragma once

#include <string_view>
#include <utility>

#include "fuli/text/position.h"

namespace fuli::text {

class Document;

// The caret stop after `pos`, or the text's end; the one before, or 0.
// The caret never stops inside a cluster (a letter with combining marks, an
// emoji sequence, a surrogate pair, CR LF).
Position next_grapheme(std::u16string_view text, Position pos);
Position previous_grapheme(std::u16string_view text, Position pos);
bool is_grapheme_boundary(std::u16string_view text, Position pos);

// Word moves: a run of separators (ASCII punctuation) or a run of other
// non-blank characters, then the blanks after it. Ctrl+Right goes to the
// end of that, Ctrl+Left back to the start of the one before.
Position next_word(std::u16string_view text, Position pos);
Position previous_word(std::u16string_view text, Position pos);
// The word a double click at `pos` selects, as [first, second): the run
// (word, separators or blanks) under the position, never the blanks after a
// word when the click lies on the word's side.
std::pair<Position, Position> word_at(std::u16string_view text, Position pos);

enum class TextUnit { Character, Word, Sentence, Paragraph };
// The item of `unit` that holds `pos` in `window`, as [first, second);
// empty at the window's end.
std::pair<Position, Position> item_around(std::u16string_view window, Position pos, TextUnit unit);

// The same on a document, within the position's line; a line break is a
// stop of its own. A grapheme step looks at a window of kStepReach code
// units each way; a word step or a double click's word reads on to the
// line's ends, so a run of any length is one word, as in a field.
constexpr Position kStepReach = 1'000;
Position next_grapheme(const Document& text, Position pos);
Position previous_grapheme(const Document& text, Position pos);
Position next_word(const Document& text, Position pos);
Position previous_word(const Document& text, Position pos);
std::pair<Position, Position> word_at(const Document& text, Position pos);

// Whether a key's text may be typed into a box: no control characters
// (C0, DEL, C1). Private-use characters, joiners and marks are typed.
bool is_typeable(std::u16string_view text);

}  // namespace fuli::text
