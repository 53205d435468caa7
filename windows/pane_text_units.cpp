// SPDX-License-Identifier: GPL-3.0-or-later
#include "pane_text_units.h"

#include <algorithm>

#include "fuli/text/boundaries.h"

namespace fuli {

using text::Position;

// For Character and Word, stepping forward to the next stop and back again finds the stop at or
// before `position`, and the min keeps the result from passing `position`.
Position PaneUnits::start_of(Position position) const {
  const text::Document& document = editor_.document();
  // The whole text is one unit starting at 0, so this is checked before the end test and a
  // position at the end still gives 0.
  if (unit_ == PaneUnit::Document) return 0;
  // At or past the end, the end itself is the stop returned, since no unit starts there.
  if (position >= size()) return size();
  switch (unit_) {
    case PaneUnit::Character:
      return std::min(position, text::previous_grapheme(document, text::next_grapheme(document, position)));
    case PaneUnit::Word:
      return std::min(position, text::previous_word(document, text::next_word(document, position)));
    default:
      break;
  }
  // Line units take the start of the shown row holding `position`. Paragraphs, or lines in a box
  // without rows, take the start of the text's line.
  if (text::Rows* shown = rows()) return shown->row(shown->place_of(position)).start;
  return document.line_start(document.line_of(position));
}

Position PaneUnits::next(Position position) const {
  const text::Document& document = editor_.document();
  // Once at the end there is no later stop, so the end is returned again.
  if (position >= size()) return size();
  switch (unit_) {
    case PaneUnit::Character: return text::next_grapheme(document, position);
    case PaneUnit::Word: return text::next_word(document, position);
    case PaneUnit::Document: return size();
    default: break;
  }
  if (text::Rows* shown = rows()) {
    const text::Rows::Place place = shown->place_of(position);
    const text::Rows::Place after = shown->step(place, 1);
    // step returns the same place when no row follows, so past the last row the next stop is the
    // text's end.
    return after == place ? size() : shown->row(after).start;
  }
  const Position line = document.line_of(position);
  // After the last line the next stop is the text's end.
  return line + 1 < document.line_count() ? document.line_start(line + 1) : size();
}

Position PaneUnits::previous(Position position) const {
  const text::Document& document = editor_.document();
  // The position is first clamped to the text, and 0 has no stop before it.
  position = std::min(position, size());
  if (position <= 0) return 0;
  switch (unit_) {
    case PaneUnit::Character: return text::previous_grapheme(document, position);
    case PaneUnit::Word: return text::previous_word(document, position);
    case PaneUnit::Document: return 0;
    default: break;
  }
  if (text::Rows* shown = rows()) {
    const text::Rows::Place place = shown->place_of(position);
    const Position start = shown->row(place).start;
    // Inside a row, the row's own start is the stop before. At a row's start, the start of the row
    // above is used.
    if (start < position) return start;
    return shown->row(shown->step(place, -1)).start;
  }
  const Position line = document.line_of(position);
  const Position start = document.line_start(line);
  if (start < position) return start;
  // Here `position` is the start of its line and above 0, so the stop is the start of the line
  // before it.
  return document.line_start(line - 1);
}

PaneUnits::Span PaneUnits::unit_at(Position position) const {
  const Position start = start_of(position);
  // At the text's end start_of gives the size, so the span is {size, size} and empty. Otherwise
  // the unit runs up to the next stop.
  return {start, start >= size() ? size() : next(start)};
}

}  // namespace fuli
