// SPDX-License-Identifier: GPL-3.0-or-later
// Where the editor's moves take the caret: by characters, by rows of a
// box of many lines, to the ends of a row.
#include <algorithm>
#include <cmath>

#include "fuli/text/boundaries.h"
#include "fuli/text/editor.h"
#include "utf16.h"

namespace fuli::text {
namespace {

// What Qt's QChar::isSpace takes for a blank at a row's end.
bool is_blank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u3000' || c == u'\u1680' ||
         (c >= u'\u2000' && c <= u'\u200A') || c == u'\u202F' || c == u'\u205F';
}

}  // namespace

// A box of one line has no lines to stop at: its steps read its text
// across line breaks, as QLineEdit's do. The windows they read start or end
// near the caret, where the document's gap is after an edit, so reading
// them moves little text.
Position Editor::next_char() const {
  if (lines_ == Lines::Many) return next_grapheme(text_, caret_);
  const Position from = std::max<Position>(0, caret_ - kStepReach);
  return from + next_grapheme(text_.view(from, 2 * kStepReach), caret_ - from);
}

Position Editor::previous_char() const {
  if (lines_ == Lines::Many) return previous_grapheme(text_, caret_);
  const Position from = std::max<Position>(0, caret_ - kStepReach);
  return from + previous_grapheme(text_.view(from, 2 * kStepReach), caret_ - from);
}

// In a box of one line a word move crosses a run of any length in one step,
// as the fields' Ctrl+Right goes over a pasted number of ten million digits.
Position Editor::next_word_stop() const {
  if (lines_ == Lines::Many) return next_word(text_, caret_);
  const Position from = std::max<Position>(0, caret_ - kStepReach);
  return from + next_word(text_.view(from, text_.size() - from), caret_ - from);
}

Position Editor::previous_word_stop() const {
  if (lines_ == Lines::Many) return previous_word(text_, caret_);
  return previous_word(text_.view(0, caret_ + kStepReach), caret_);
}

// Backspace takes one code point, so that a combining mark typed last goes
// alone, as in Qt's editors.
Position Editor::previous_code_point() const {
  if (caret_ <= 0) return 0;
  if (caret_ >= 2 && is_low_surrogate(text_.at(caret_ - 1)) && is_high_surrogate(text_.at(caret_ - 2)))
    return caret_ - 2;
  return caret_ - 1;
}

Position Editor::start_of_row() {
  if (lines_ == Lines::One) return 0;
  if (!rows_) return text_.line_start(text_.line_of(caret_));
  return rows_->row(rows_->place_of(caret_)).start;
}

// A row that wraps on ends where the next begins, but before the blank it
// ends with, if any, as QTextCursor's EndOfLine goes.
Position Editor::end_of_row() {
  if (lines_ == Lines::One) return text_.size();
  const Position line_end = text_.line_end(text_.line_of(caret_));
  if (!rows_) return line_end;
  const Rows::Range row = rows_->row(rows_->place_of(caret_));
  if (row.end < line_end && row.end > row.start && is_blank(text_.at(row.end - 1))) return row.end - 1;
  return row.end;
}

Position Editor::by_rows(Position rows) {
  const Position end = rows < 0 ? 0 : text_.size();
  if (lines_ == Lines::One) return end;
  if (!rows_) {
    const Position line = text_.line_of(caret_);
    if (rows > text_.line_count() - 1 - line || rows < -line) return end;
    const Position target = line + rows;
    const Position column = wanted_x_ >= 0 ? Position(wanted_x_) : caret_ - text_.line_start(line);
    wanted_x_ = double(column);
    const Position at = text_.line_start(target) + std::min(column, text_.line_length(target));
    // The column may fall inside a cluster of the other line: its start is the stop.
    return at < text_.line_end(target) ? previous_grapheme(text_, at + 1) : at;
  }
  const double x = wanted_x_ >= 0 ? wanted_x_ : rows_->x_of(caret_);
  wanted_x_ = x;
  const Rows::Place from = rows_->place_of(caret_);
  const Rows::Place to = rows_->step(from, rows);
  const Position moved = (rows_->rows_before(to.line) + to.row) - (rows_->rows_before(from.line) + from.row);
  if (std::abs(moved) < std::abs(rows)) return end;
  return rows_->position_in_row(to, x);
}

}  // namespace fuli::text
