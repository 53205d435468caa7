// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuli/text/accessible_text.h"

#include <algorithm>

#include "fuli/text/boundaries.h"

namespace fuli::text {
namespace {

// Any unit but Word and Sentence becomes Character; item_at answers Line and Paragraph before it
// calls this.
TextUnit text_unit(AccessibleUnit unit) {
  switch (unit) {
    case AccessibleUnit::Word: return TextUnit::Word;
    case AccessibleUnit::Sentence: return TextUnit::Sentence;
    default: return TextUnit::Character;
  }
}

// The item at `offset` (0 ≤ offset ≤ size); empty at the text's end.
TextSpan item_at(const Editor& editor, Position offset, AccessibleUnit unit) {
  const Document& text = editor.document();
  const bool many = editor.lines() == Lines::Many;
  const Position line = text.line_of(offset);
  // With rows, a Line is the visual row holding the offset; an offset at a wrapped row's end
  // belongs to the next row.
  if (many && unit == AccessibleUnit::Line && editor.rows()) {
    const Rows::Range row = editor.rows()->row(editor.rows()->place_of(offset));
    return {row.start, row.end};
  }
  if (unit == AccessibleUnit::Line || unit == AccessibleUnit::Paragraph) {
    if (!many) return {0, text.size()};
    return {text.line_start(line), text.line_end(line)};
  }
  const Position low = many ? text.line_start(line) : 0;
  const Position high = many ? text.line_end(line) : text.size();
  // A line break is an item of its own.
  if (offset == high && high < text.size()) return {offset, offset + 1};
  // The window stays within the line and kAccessibleReach each way, so the cost never grows with
  // the line's length; item_around's window offsets are shifted back by `from`.
  const Position from = std::max(low, offset - kAccessibleReach);
  const Position to = std::min(high, offset + kAccessibleReach);
  const auto [first, second] = item_around(text.view(from, to - from), offset - from, text_unit(unit));
  return {from + first, from + second};
}

}  // namespace

TextSpan accessible_item(const Editor& editor, Position offset, AccessibleUnit unit, Relative which) {
  const Document& text = editor.document();
  if (offset < 0 || offset > text.size()) return {};
  const TextSpan at = item_at(editor, offset, unit);
  const bool whole_text = editor.lines() == Lines::One &&
                          (unit == AccessibleUnit::Line || unit == AccessibleUnit::Paragraph);
  switch (which) {
    case Relative::At:
      return at;
    case Relative::Before:
      // In a box of one line a Line or Paragraph is the whole text, with no neighbours.
      if (whole_text || at.start <= 0) return {};
      return item_at(editor, at.start - 1, unit);
    case Relative::After: {
      if (whole_text || at.end >= text.size()) return {};
      const bool lines = unit == AccessibleUnit::Line || unit == AccessibleUnit::Paragraph;
      // A line's span stops before its '\n': in "ab\ncd" the Line at 0 is {0, 2}, so After asks at
      // 3 and gets {3, 5}.
      const Position next = lines && text.at(at.end) == u'\n' ? at.end + 1 : at.end;
      return item_at(editor, next, unit);
    }
  }
  return {};
}

}  // namespace fuli::text
