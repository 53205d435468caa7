// The caret, the selection and the editing commands of one box over its
// document and history. A box of one line (a field, the unit box) has no
// rows: its line commands go to the text's ends. A box of many lines (the
// results pane) gives row and page moves to its Rows. Platforms give the
// clipboard and hear of every change through the Listener.
#pragma once

#include <string>
#include <string_view>

#include "fuli/text/commands.h"
#include "fuli/text/document.h"
#include "fuli/text/history.h"
#include "fuli/text/position.h"
#include "fuli/text/rows.h"

namespace fuli::text {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::u16string read() = 0;
  virtual void write(std::u16string_view text) = 0;
};

class Listener {
 public:
  virtual ~Listener() = default;
  // After the text changed (the rows are already in step).
  virtual void text_changed(const Change&) {}
  // After the caret or the anchor moved.
  virtual void caret_moved(Position /*old_caret*/, Position /*old_anchor*/) {}
};

enum class Lines { One, Many };

class Editor {
 public:
  explicit Editor(Lines lines);

  Document& document() { return text_; }
  const Document& document() const { return text_; }
  History& history() { return history_; }
  void set_rows(Rows* rows) { rows_ = rows; }  // a box of many lines
  void set_listener(Listener* listener) { listener_ = listener; }
  void set_clipboard(Clipboard* clipboard) { clipboard_ = clipboard; }
  void set_page_rows(Position rows) { page_rows_ = rows; }

  Position caret() const { return caret_; }
  Position anchor() const { return anchor_; }
  bool has_selection() const { return caret_ != anchor_; }
  Position selection_start() const { return caret_ < anchor_ ? caret_ : anchor_; }
  Position selection_end() const { return caret_ < anchor_ ? anchor_ : caret_; }
  std::u16string selected_text() const;
  void set_caret(Position caret, Position anchor);
  void set_caret(Position caret) { set_caret(caret, caret); }

  // Runs a command; false when it does nothing in this box (a line break in
  // a box of one line).
  bool run(Command command);
  // Types `text` over the selection (one undo step joining the typing before).
  void type(std::u16string_view text);
  // Replaces [start, end) as the user would: one undo step, the caret after it.
  void replace(Position start, Position end, std::u16string_view text, EditKind kind = EditKind::Other);
  // The program's edits: no undo step, the history cleared.
  void set_text(std::u16string_view text);
  void append(std::u16string_view text);

 private:
  Document text_;
  History history_;
  Lines lines_;
  Rows* rows_ = nullptr;
  Listener* listener_ = nullptr;
  Clipboard* clipboard_ = nullptr;
  Position caret_ = 0;
  Position anchor_ = 0;
  Position page_rows_ = 1;
  double wanted_x_ = -1;  // Up and Down keep the caret at this x
};

}  // namespace fuli::text
