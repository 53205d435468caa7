// The user's edits of the pane, for Undo and Redo. Characters typed one after
// another make one edit, as do characters deleted one after another with
// Backspace or Delete, as in Qt's own text views; any other edit or a move of
// the caret starts the next one. The program's edits clear the history.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace fuli {

// Text `removed` at `position` gave way to `inserted`; the caret and anchor
// were at `caret_before` and `anchor_before`.
struct PaneEdit {
  qsizetype position;
  QString removed;
  QString inserted;
  qsizetype caret_before;
  qsizetype anchor_before;
};

class PaneHistory {
 public:
  // `typed`: one character typed or deleted, which may join the edit before.
  void record(PaneEdit edit, bool typed);
  // Ends the edit typing adds to.
  void close() { typing_ = false; }
  void clear();
  bool can_undo() const { return done_ > 0; }
  bool can_redo() const { return done_ < edits_.size(); }
  // The edit to undo or redo, now counted as undone or redone.
  std::optional<PaneEdit> undo();
  std::optional<PaneEdit> redo();

 private:
  std::vector<PaneEdit> edits_;
  size_t done_ = 0;
  bool typing_ = false;
};

}  // namespace fuli
