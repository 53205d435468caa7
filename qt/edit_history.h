// The undo and redo history of a one-line editor. Each step keeps only the
// piece of text it removed and the piece it inserted, never the whole text.
// As in QLineEdit, typed characters, Backspaces or Deletes in a row make one
// step, until the caret is moved otherwise or another kind of edit comes.
#pragma once

#include <QString>
#include <vector>

namespace fuli {

// What an edit did: at `position`, `removed` gave way to `inserted`. The
// caret and anchor before it are restored when it is undone.
struct TextEdit {
  qsizetype position = 0;
  QString removed;
  QString inserted;
  qsizetype caret_before = 0;
  qsizetype anchor_before = 0;
};

enum class EditKind { Other, Typing, Backspace, Delete };

class EditHistory {
 public:
  // Records an edit that has been done; the redo steps are dropped.
  void record(EditKind kind, TextEdit edit);
  // The next edit starts a step of its own.
  void separate() { joinable_ = false; }
  void clear();

  bool can_undo() const { return !undo_.empty(); }
  bool can_redo() const { return !redo_.empty(); }
  // The step to reverse, moved to the redo steps; null when there is none.
  const TextEdit* undo();
  // The step to do again, moved back to the undo steps; null when none.
  const TextEdit* redo();

 private:
  bool join(EditKind kind, const TextEdit& edit);

  std::vector<TextEdit> undo_;
  std::vector<TextEdit> redo_;
  EditKind last_kind_ = EditKind::Other;
  bool joinable_ = false;
};

}  // namespace fuli
