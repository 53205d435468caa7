// SPDX-License-Identifier: GPL-3.0-or-later
// The undo and redo history of an editable box. Each step keeps only the
// piece of text it removed and the piece it inserted, never the whole text.
// Characters typed one after another make one step, and so do Backspaces or
// Deletes in a row, until the caret moves otherwise or another kind of edit
// comes; the program's own edits clear the history.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fuli/text/document.h"
#include "fuli/text/position.h"

namespace fuli::text {

// At `position`, `removed` gave way to `inserted`; the caret and anchor
// before it come back when it is undone.
struct Edit {
  Position position = 0;
  std::u16string removed;
  std::u16string inserted;
  Position caret_before = 0;
  Position anchor_before = 0;
  // When the edit replaced the whole of a long text, the box's document as
  // it was, moved here whole instead of copied into `removed` (which stays
  // empty): undoing or redoing the step exchanges it with the box's. It is
  // shared so that a text offered elsewhere (the X11 selection) may go on
  // reading from it without a copy.
  std::shared_ptr<Document> other_text;
};

enum class EditKind { Other, Typing, Backspace, Delete };

class History {
 public:
  // Records an edit that has been done; the redo steps are dropped.
  void record(EditKind kind, Edit edit);
  // The next edit starts a step of its own.
  void separate() { joinable_ = false; }
  void clear();

  bool can_undo() const { return !undo_.empty(); }
  bool can_redo() const { return !redo_.empty(); }
  // The step to reverse, moved to the redo steps; null when there is none.
  Edit* undo();
  // The step to do again, moved back to the undo steps; null when none.
  Edit* redo();

 private:
  bool join(EditKind kind, const Edit& edit);

  std::vector<Edit> undo_;
  std::vector<Edit> redo_;
  EditKind last_kind_ = EditKind::Other;
  bool joinable_ = false;
};

}  // namespace fuli::text
