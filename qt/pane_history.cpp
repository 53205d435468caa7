/*
 * Keeps the pane's edits in order with a count of those done; edits past the count are undone
 * ones. Recording drops the undone tail, while typed edits extend the last one as long as typing
 * continues. undo and redo only move the count and return the edit for the caller to reverse or
 * apply again.
 */
#include "pane_history.h"

namespace fuli {

void PaneHistory::record(PaneEdit edit, bool typed) {
  edits_.resize(done_);
  if (typed && typing_ && !edits_.empty()) {
    PaneEdit& last = edits_.back();
    const bool inserts = edit.removed.isEmpty() && last.removed.isEmpty();
    const bool deletes = edit.inserted.isEmpty() && last.inserted.isEmpty();
    if (inserts && last.position + last.inserted.size() == edit.position) {
      last.inserted += edit.inserted;
      return;
    }
    // If the last edit removed "c" at 2 and Backspace now removes "b" at 1, then 1 + 1 == 2, so
    // the last becomes "bc" removed at 1.
    if (deletes && edit.position + edit.removed.size() == last.position) {  // Backspace
      last.removed.prepend(edit.removed);
      last.position = edit.position;
      return;
    }
    if (deletes && edit.position == last.position) {  // Delete
      last.removed += edit.removed;
      return;
    }
  }
  edits_.push_back(std::move(edit));
  done_ = edits_.size();
  typing_ = typed;
}

void PaneHistory::clear() {
  edits_.clear();
  done_ = 0;
  typing_ = false;
}

std::optional<PaneEdit> PaneHistory::undo() {
  if (!can_undo()) return std::nullopt;
  typing_ = false;
  return edits_[--done_];
}

std::optional<PaneEdit> PaneHistory::redo() {
  if (!can_redo()) return std::nullopt;
  typing_ = false;
  return edits_[done_++];
}

}  // namespace fuli
