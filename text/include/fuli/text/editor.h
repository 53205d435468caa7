// SPDX-License-Identifier: GPL-3.0-or-later
// The caret, the selection and the editing commands of one box over its
// document and history. A box of one line (a field, the unit box) has no
// rows: its line commands go to the text's ends. A box of many lines (the
// results pane) gives row and page moves to its Rows. Platforms give the
// clipboard and hear of every change through the Listener.
#pragma once

#include <memory>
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
  // Copies [start, end) of `text`: a clipboard that converts the text as it
  // writes it reads it straight from the document, with no copy between.
  virtual void write_from(const Document& text, Position start, Position end) {
    write(text.copy(start, end - start));
  }
};

class Listener {
 public:
  virtual ~Listener() = default;
  // Before [position, position + removed) gives way to other text, while
  // it is still there to read.
  virtual void text_changing(Position /*position*/, Position /*removed*/) {}
  // Before the whole text and `other`'s change places (a long text
  // replaced whole goes into its undo step, and Undo or Redo brings it
  // back), ahead of text_changing for the whole text: what was read from
  // the box's text may be read from `other` afterwards, without a copy.
  virtual void text_exchanging(const std::shared_ptr<const Document>& /*other*/) {}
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
  const History& history() const { return history_; }
  void set_rows(Rows* rows) { rows_ = rows; }  // a box of many lines
  void set_listener(Listener* listener) { listener_ = listener; }
  void set_clipboard(Clipboard* clipboard) { clipboard_ = clipboard; }
  void set_page_rows(Position rows) { page_rows_ = rows; }
  Lines lines() const { return lines_; }
  Rows* rows() const { return rows_; }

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
  // Moves [start, end) to `to` as the user's one undo step, the moved text
  // selected at its new place, the caret at its far end. A `to` within the
  // range moves nothing.
  void move_text(Position start, Position end, Position to);
  // The program's edits: no undo step, the history cleared. A new text
  // puts the caret at its end in a box of one line, as QLineEdit::setText
  // does, and at its start in a box of many, as QPlainTextEdit does; an
  // append puts it after the appended text.
  void set_text(std::u16string_view text);
  void append(std::u16string_view text);
  // Appends what `write` puts into room for `room` code units (it returns
  // how many it wrote), as Document::append_written: text converted from
  // elsewhere goes in without a copy.
  template <typename Write>
  void append_written(Position room, Write write) {
    appended(text_.append_written(room, write));
  }

  // An input method's commit, with the meaning of QInputMethodEvent's
  // commit string and replacement, as both QLineEdit and QPlainTextEdit
  // apply it: the selection is deleted first, the caret going to where it
  // began; then [caret + replacement_start, that + replacement_length),
  // clamped to the text, gives way to `text` (a length of 0 inserts there).
  // So in `abcdef` with `cd` selected, `中` replacing (-2, 2) gives `中ef`.
  // In a box of many lines the caret stays on its characters, going after
  // the inserted text when the range reaches it, as in QPlainTextEdit; in a
  // box of one line it ends after the inserted text, as in QLineEdit, and
  // stays on its characters only when nothing is inserted. The whole commit
  // is one undo step.
  void commit_input(std::u16string_view text, Position replacement_start, Position replacement_length);
  // A composition starts (its first pre-edit text comes): the selection is
  // deleted, as the fields and the platform controls do, in an undo step
  // of its own.
  void begin_composition();
  // An edit from outside the user's caret (a screen reader's insert or
  // delete): one undo step; the caret and the anchor stay on their
  // characters, shifted when the change lies before them. One at the
  // change's start or on characters it removed goes to the start of the new
  // text in the results pane, and after it in a field, as each always did.
  enum class Landing { BeforeNewText, AfterNewText };
  void replace_elsewhere(Position start, Position end, std::u16string_view text,
                         Landing landing = Landing::BeforeNewText);

 private:
  // Every change of the text goes through here: the rows follow, then the listener.
  Change apply(Position start, Position end, std::u16string_view text);
  void follow(const Change& change);
  // The whole text gives way: the listener hears of it while it is still
  // there, and gets the change so far.
  Change whole_text_leaving();
  // The whole text came: the rows start over and the listener hears of it.
  void whole_text_came(Change change);
  // The box's document and `other` change places, as one whole change.
  void exchange_text(const std::shared_ptr<Document>& other);
  // A user's edit: recorded, the caret after the inserted text. The text
  // goes into the undo step as it is, so a large paste is not copied again;
  // a long text it replaces whole goes there as the document itself.
  void edit(EditKind kind, Position start, Position end, std::u16string text);
  // After the program appended: the rows and the listener follow, the
  // history is cleared and the caret goes to the end.
  void appended(const Change& change);
  void delete_selection();
  // Deletes from the caret to `target`, or the selection if there is one.
  void delete_to(Position target, EditKind kind);
  void move_to(Position caret, bool select);
  void place_caret(Position caret, Position anchor);
  void caret_changed(Position old_caret, Position old_anchor);
  // Undoes the last step (`back`) or redoes the next.
  void step_history(bool back);
  void cut();
  void copy();
  void paste();
  void delete_end_of_line();
  bool run_move(Command command);
  bool run_edit(Command command);
  // Where the caret goes (editor_moves.cpp).
  Position next_char() const;
  Position previous_char() const;
  Position next_word_stop() const;
  Position previous_word_stop() const;
  Position previous_code_point() const;
  Position start_of_row();
  Position end_of_row();
  // `rows` rows down (up if negative) at the wanted x; the text's end when
  // the text ends first.
  Position by_rows(Position rows);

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
