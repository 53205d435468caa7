// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's commands: moves, deletes, the clipboard and the history.
#include <algorithm>

#include "fuli/text/boundaries.h"
#include "fuli/text/editor.h"
#include "fuli/text/line_breaks.h"

namespace fuli::text {

bool Editor::run(Command command) {
  return run_move(command) || run_edit(command);
}

bool Editor::run_move(Command command) {
  using enum Command;
  switch (command) {
    case MoveNextChar: move_to(has_selection() ? selection_end() : next_char(), false); break;
    case MovePreviousChar: move_to(has_selection() ? selection_start() : previous_char(), false); break;
    case SelectNextChar: move_to(next_char(), true); break;
    case SelectPreviousChar: move_to(previous_char(), true); break;
    case MoveNextWord: move_to(next_word_stop(), false); break;
    case MovePreviousWord: move_to(previous_word_stop(), false); break;
    case SelectNextWord: move_to(next_word_stop(), true); break;
    case SelectPreviousWord: move_to(previous_word_stop(), true); break;
    case MoveNextLine: case SelectNextLine: case MovePreviousLine: case SelectPreviousLine:
    case MoveNextPage: case SelectNextPage: case MovePreviousPage: case SelectPreviousPage: {
      const bool page = command == MoveNextPage || command == SelectNextPage ||
                        command == MovePreviousPage || command == SelectPreviousPage;
      const bool down = command == MoveNextLine || command == SelectNextLine ||
                        command == MoveNextPage || command == SelectNextPage;
      const bool select = command == SelectNextLine || command == SelectPreviousLine ||
                          command == SelectNextPage || command == SelectPreviousPage;
      const Position rows = (page ? std::max<Position>(page_rows_, 1) : 1) * (down ? 1 : -1);
      const Position target = by_rows(rows);
      const double wanted = wanted_x_;
      move_to(target, select);
      wanted_x_ = wanted;
      break;
    }
    case MoveStartOfLine: move_to(start_of_row(), false); break;
    case MoveEndOfLine: move_to(end_of_row(), false); break;
    case SelectStartOfLine: move_to(start_of_row(), true); break;
    case SelectEndOfLine: move_to(end_of_row(), true); break;
    case MoveStartOfDocument: move_to(0, false); break;
    case MoveEndOfDocument: move_to(text_.size(), false); break;
    case SelectStartOfDocument: move_to(0, true); break;
    case SelectEndOfDocument: move_to(text_.size(), true); break;
    case SelectAll: place_caret(text_.size(), 0); break;
    default: return false;
  }
  return true;
}

bool Editor::run_edit(Command command) {
  using enum Command;
  switch (command) {
    case DeletePreviousChar: delete_to(previous_code_point(), EditKind::Backspace); break;
    case DeleteNextChar: delete_to(next_char(), EditKind::Delete); break;
    case DeleteStartOfWord: delete_to(previous_word_stop(), EditKind::Other); break;
    case DeleteEndOfWord: delete_to(next_word_stop(), EditKind::Other); break;
    case DeleteEndOfLine: delete_end_of_line(); break;
    case InsertLineBreak:
      if (lines_ == Lines::One) return false;
      edit(EditKind::Typing, selection_start(), selection_end(), u"\n");
      break;
    case Undo: step_history(true); break;
    case Redo: step_history(false); break;
    case Cut: cut(); break;
    case Copy: copy(); break;
    case Paste: paste(); break;
    default: return false;
  }
  return true;
}

// A box of one line cuts the rest of its text, as QLineEdit does; a box of
// many deletes the rest of the caret's line, as Qt's text views do, or its
// line break at the line's end, as Emacs's kill-line does (Qt's text views
// do nothing there). With a selection, Qt's text views delete from the
// anchor to the end of the caret's line, and so does a box of many lines.
void Editor::delete_end_of_line() {
  if (lines_ == Lines::One) {
    place_caret(text_.size(), caret_);
    cut();
    return;
  }
  const Position line_end = text_.line_end(text_.line_of(caret_));
  if (has_selection()) {
    history_.separate();
    if (anchor_ == line_end) return place_caret(line_end, line_end);
    return edit(EditKind::Other, std::min(anchor_, line_end), std::max(anchor_, line_end), {});
  }
  const Position end = caret_ < line_end ? line_end : std::min(caret_ + 1, text_.size());
  history_.separate();
  edit(EditKind::Other, caret_, end, {});
}

void Editor::copy() {
  if (clipboard_ && has_selection()) clipboard_->write_from(text_, selection_start(), selection_end());
}

void Editor::cut() {
  if (!clipboard_ || !has_selection()) return;
  copy();
  delete_selection();
}

// A box of one line takes the clipboard's line breaks as they are, as
// QLineEdit does; a box of many makes each one its '\n'.
void Editor::paste() {
  if (!clipboard_) return;
  std::u16string text = clipboard_->read();
  if (text.empty() && (lines_ == Lines::Many || !has_selection())) return;
  history_.separate();
  if (lines_ == Lines::Many) text = with_plain_breaks(std::move(text));
  edit(EditKind::Other, selection_start(), selection_end(), std::move(text));
  history_.separate();
}

}  // namespace fuli::text
