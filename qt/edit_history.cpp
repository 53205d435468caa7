/*
 * Keeps two stacks of TextEdit steps: record either merges the edit into the top undo step, when
 * join accepts it, or pushes it, and it empties the redo stack. undo and redo move the top step
 * between the stacks and return a pointer into the receiving stack. clear, separate, undo and redo
 * all stop the next edit from joining.
 */
#include "edit_history.h"

namespace fuli {

void EditHistory::record(EditKind kind, TextEdit edit) {
  redo_.clear();
  if (!join(kind, edit)) undo_.push_back(std::move(edit));
  last_kind_ = kind;
  joinable_ = kind != EditKind::Other;
}

bool EditHistory::join(EditKind kind, const TextEdit& edit) {
  if (!joinable_ || kind != last_kind_ || undo_.empty()) return false;
  TextEdit& last = undo_.back();
  switch (kind) {
    case EditKind::Typing:
      if (!edit.removed.isEmpty() || last.position + last.inserted.size() != edit.position)
        return false;
      last.inserted += edit.inserted;
      return true;
    // E.g. the last step removed "c" at 5 and the new one removes "b" at 4: 4+1 equals 5, so the
    // step becomes "bc" removed at 4.
    case EditKind::Backspace:
      if (!last.inserted.isEmpty() || edit.position + edit.removed.size() != last.position)
        return false;
      last.position = edit.position;
      last.removed.prepend(edit.removed);
      return true;
    case EditKind::Delete:
      if (!last.inserted.isEmpty() || edit.position != last.position) return false;
      last.removed += edit.removed;
      return true;
    case EditKind::Other:
      return false;
  }
  return false;
}

void EditHistory::clear() {
  undo_.clear();
  redo_.clear();
  joinable_ = false;
}

const TextEdit* EditHistory::undo() {
  if (undo_.empty()) return nullptr;
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
  joinable_ = false;
  return &redo_.back();
}

const TextEdit* EditHistory::redo() {
  if (redo_.empty()) return nullptr;
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
  joinable_ = false;
  return &undo_.back();
}

}  // namespace fuli
