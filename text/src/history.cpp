// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuli/text/history.h"

#include <utility>

namespace fuli::text {

void History::record(EditKind kind, Edit edit) {
  redo_.clear();
  if (!join(kind, edit)) undo_.push_back(std::move(edit));
  last_kind_ = kind;
  joinable_ = kind != EditKind::Other;
}

// Typing joins when it goes on where the step's text ends; a Backspace when
// it removes what lies just before the step; a Delete when it removes what
// now lies at the step's place.
bool History::join(EditKind kind, const Edit& edit) {
  if (!joinable_ || kind != last_kind_ || undo_.empty() || edit.other_text) return false;
  Edit& last = undo_.back();
  switch (kind) {
    case EditKind::Typing:
      if (!edit.removed.empty() || last.position + Position(last.inserted.size()) != edit.position) return false;
      last.inserted += edit.inserted;
      return true;
    case EditKind::Backspace:
      if (last.other_text || !last.inserted.empty() || !edit.inserted.empty() ||
          edit.position + Position(edit.removed.size()) != last.position)
        return false;
      last.position = edit.position;
      last.removed.insert(0, edit.removed);
      return true;
    case EditKind::Delete:
      if (last.other_text || !last.inserted.empty() || !edit.inserted.empty() || edit.position != last.position)
        return false;
      last.removed += edit.removed;
      return true;
    case EditKind::Other:
      return false;
  }
  return false;
}

void History::clear() {
  undo_.clear();
  redo_.clear();
  joinable_ = false;
}

namespace {

// Moves the last step of `from` onto `to`; null when `from` has none.
Edit* move_last(std::vector<Edit>& from, std::vector<Edit>& to) {
  if (from.empty()) return nullptr;
  to.push_back(std::move(from.back()));
  from.pop_back();
  return &to.back();
}

}  // namespace

Edit* History::undo() {
  joinable_ = false;
  return move_last(undo_, redo_);
}

Edit* History::redo() {
  joinable_ = false;
  return move_last(redo_, undo_);
}

}  // namespace fuli::text
