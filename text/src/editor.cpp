// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's text changes, its caret and its history.
#include "fuli/text/editor.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "fuli/text/boundaries.h"

namespace fuli::text {
namespace {

// A whole text from this long on goes into the undo step by moving the
// document there: the old text stays where it is, where a copy of ten
// million characters would cost milliseconds at every select-all and key.
constexpr Position kLongText = Position{1} << 16;

}  // namespace

Editor::Editor(Lines lines) : lines_(lines) {}

std::u16string Editor::selected_text() const {
  return text_.copy(selection_start(), selection_end() - selection_start());
}

// Listeners are called before replace, while the document still holds the old text. text_changing
// only runs when something is removed.
Change Editor::apply(Position start, Position end, std::u16string_view text) {
  if (listener_ && end > start) listener_->text_changing(start, end - start);
  if (rows_) rows_->changing(start, end - start);
  const Change change = text_.replace(start, end - start, text);
  follow(change);
  return change;
}

void Editor::follow(const Change& change) {
  if (rows_) rows_->changed(change);
  // Any text change resets wanted_x_ to -1.
  wanted_x_ = -1;
  if (listener_) listener_->text_changed(change);
}

void Editor::edit(EditKind kind, Position start, Position end, std::u16string text) {
  // An edit that removes nothing and inserts nothing does not reach history.
  if (start == end && text.empty()) return;
  const Position old_caret = caret_;
  const Position old_anchor = anchor_;
  // The size is read here because `text` is moved into the step on the next line.
  const Position inserted = Position(text.size());
  Edit step{start, {}, std::move(text), caret_, anchor_, nullptr};
  // A whole text of 65536 units or more is swapped in, and after the swap other_text holds the old
  // text. In this case removed stays empty.
  if (start == 0 && end == text_.size() && end >= kLongText) {
    step.other_text = std::make_shared<Document>();
    step.other_text->set(step.inserted);
    exchange_text(step.other_text);
  } else {
    step.removed = text_.copy(start, end - start);
    apply(start, end, step.inserted);
  }
  // The step is recorded after the text has changed, with the caret and anchor as they were before
  // it.
  history_.record(kind, std::move(step));
  // The caret lands at the end of the inserted text with no selection. Typing "ab" over the
  // selection 3..7 leaves the caret at 5.
  caret_ = anchor_ = start + inserted;
  caret_changed(old_caret, old_anchor);
}

void Editor::caret_changed(Position old_caret, Position old_anchor) {
  if (listener_ && (caret_ != old_caret || anchor_ != old_anchor))
    listener_->caret_moved(old_caret, old_anchor);
}

void Editor::place_caret(Position caret, Position anchor) {
  const Position old_caret = caret_;
  const Position old_anchor = anchor_;
  caret_ = std::clamp<Position>(caret, 0, text_.size());
  anchor_ = std::clamp<Position>(anchor, 0, text_.size());
  wanted_x_ = -1;
  // History is separated only when the caret itself moves, not when only the anchor changes.
  if (caret_ != old_caret) history_.separate();
  caret_changed(old_caret, old_anchor);
}

void Editor::set_caret(Position caret, Position anchor) {
  place_caret(caret, anchor);
  // Unlike place_caret, this always separates history.
  history_.separate();
}

// With select set, the anchor is kept; otherwise it follows the caret.
void Editor::move_to(Position caret, bool select) { place_caret(caret, select ? anchor_ : caret); }

void Editor::type(std::u16string_view text) {
  // Text that is_typeable rejects is dropped without an edit.
  if (!is_typeable(text)) return;
  edit(EditKind::Typing, selection_start(), selection_end(), std::u16string(text));
}

void Editor::replace(Position start, Position end, std::u16string_view text, EditKind kind) {
  start = std::clamp<Position>(start, 0, text_.size());
  // The end is clamped to at least start, so a reversed range becomes empty.
  end = std::clamp<Position>(end, start, text_.size());
  history_.separate();
  edit(kind, start, end, std::u16string(text));
  history_.separate();
}

// One edit over the stretch from `to` to the far end of the range: the
// moved text and the text between change places.
void Editor::move_text(Position start, Position end, Position to) {
  start = std::clamp<Position>(start, 0, text_.size());
  end = std::clamp<Position>(end, start, text_.size());
  to = std::clamp<Position>(to, 0, text_.size());
  // A destination inside the range itself, its ends included, moves nothing.
  if (to >= start && to <= end) return;
  const Position old_caret = caret_;
  const Position old_anchor = anchor_;
  const std::u16string moved = text_.copy(start, end - start);
  const Position first = std::min(to, start);
  const Position last = std::max(to, end);
  const std::u16string between = to < start ? text_.copy(to, start - to) : text_.copy(end, to - end);
  const std::u16string swapped = to < start ? moved + between : between + moved;
  // Moving 1..3 of "abcdef" to 5 gives first 1 and last 5. With between "de", swapped is "debc",
  // landed is 3 and the result is "adebcf", selected 3..5.
  const Position landed = to < start ? to : to - Position(moved.size());
  history_.separate();
  // The step is recorded before apply, so its removed text is copied from the unchanged document.
  history_.record(EditKind::Other, Edit{first, text_.copy(first, last - first), swapped, caret_, anchor_, nullptr});
  history_.separate();
  apply(first, last, swapped);
  anchor_ = landed;
  caret_ = landed + Position(moved.size());
  caret_changed(old_caret, old_anchor);
}

void Editor::delete_selection() { edit(EditKind::Other, selection_start(), selection_end(), {}); }

void Editor::delete_to(Position target, EditKind kind) {
  // With a selection, the target is ignored and the selection is deleted.
  if (has_selection()) return delete_selection();
  edit(kind, std::min(caret_, target), std::max(caret_, target), {});
}

Change Editor::whole_text_leaving() {
  if (listener_ && !text_.empty()) listener_->text_changing(0, text_.size());
  Change change;
  change.removed = text_.size();
  // Lines beyond the first are counted as removed, which is why 1 is subtracted.
  change.lines_removed = text_.line_count() - 1;
  return change;
}

void Editor::whole_text_came(Change change) {
  change.inserted = text_.size();
  change.lines_added = text_.line_count() - 1;
  if (rows_) rows_->text_set();
  wanted_x_ = -1;
  if (listener_) listener_->text_changed(change);
}

void Editor::exchange_text(const std::shared_ptr<Document>& other) {
  if (listener_) listener_->text_exchanging(other);
  const Change change = whole_text_leaving();
  // After the swap, `other` holds the previous text, so swapping again brings it back.
  std::swap(text_, *other);
  whole_text_came(change);
}

void Editor::set_text(std::u16string_view text) {
  const Position old_caret = caret_;
  const Position old_anchor = anchor_;
  const Change change = whole_text_leaving();
  text_.set(text);
  // Replaced text clears history, so undo cannot reach the previous text.
  history_.clear();
  whole_text_came(change);
  // A one-line editor puts the caret at the end; others put it at the start.
  caret_ = anchor_ = lines_ == Lines::One ? text_.size() : 0;
  caret_changed(old_caret, old_anchor);
}

void Editor::append(std::u16string_view text) { appended(text_.append(text)); }

void Editor::appended(const Change& change) {
  const Position old_caret = caret_;
  const Position old_anchor = anchor_;
  follow(change);
  // Appending clears history, as set_text does.
  history_.clear();
  caret_ = anchor_ = text_.size();
  caret_changed(old_caret, old_anchor);
}

// Undo puts back what the step removed and the caret and anchor before it;
// redo does the step again, the caret after what it inserted.
void Editor::step_history(bool back) {
  const Position old_caret = caret_;
  const Position old_anchor = anchor_;
  Edit* step = back ? history_.undo() : history_.redo();
  if (!step) return;
  // `now` is what sits at step->position at present, and `then` replaces it.
  const std::u16string& now = back ? step->inserted : step->removed;
  const std::u16string& then = back ? step->removed : step->inserted;
  // A step that holds a whole document swaps it once more, so undo and redo alternate the two
  // texts.
  if (step->other_text) exchange_text(step->other_text);
  else apply(step->position, step->position + Position(now.size()), then);
  // After undo, the old caret and anchor are clamped in case the restored text is shorter.
  caret_ = back ? std::min(step->caret_before, text_.size()) : step->position + Position(step->inserted.size());
  anchor_ = back ? std::min(step->anchor_before, text_.size()) : caret_;
  caret_changed(old_caret, old_anchor);
}

}  // namespace fuli::text
