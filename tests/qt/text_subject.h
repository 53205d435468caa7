// SPDX-License-Identifier: GPL-3.0-or-later
// One text widget as the differential test of text widgets drives and reads
// it: fuli's own (a field, the unit box, the results pane) or Qt's (QLineEdit,
// an editable QComboBox, QPlainTextEdit). Each lives in a window of its own,
// so that either can hold the focus while it takes a step.
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

namespace fuli::test {

// What the test compares after each step; an anchor apart from the caret is
// a selection.
struct EditState {
  QString text;
  qsizetype caret = 0;
  qsizetype anchor = 0;
  friend bool operator==(const EditState&, const EditState&) = default;
};

class TextSubject {
 public:
  virtual ~TextSubject() = default;

  // The window, shown, which must be active while the widget takes a step.
  QWidget* window() const { return window_.get(); }
  // Takes keys and input-method events; it holds the focus.
  virtual QWidget* focus_widget() const = 0;
  // Takes mouse events, in its own coordinates.
  virtual QWidget* mouse_widget() const = 0;

  // The text, the caret at its end, nothing selected, no undo history; in a
  // unit box an item's text makes that item the current one.
  virtual void set_text(const QString& text) = 0;
  virtual EditState state() const = 0;
  virtual void select(qsizetype caret, qsizetype anchor) = 0;
  // The same as a move up or down does: the next Up or Down keeps the
  // column the caret had before.
  virtual void select_keeping_column(qsizetype caret, qsizetype anchor) { select(caret, anchor); }
  // Deletes the selection as the Delete key does.
  virtual void delete_selection() = 0;
  // After a typed key: a text that is now an item's makes that item the
  // current one, keeping the text and the selection, as fuli's unit box
  // completes (Up, Down and the wheel then step from it). Other widgets
  // have no items.
  virtual void make_typed_item_current() {}

  // A point of mouse_widget() that puts the caret at `position` (a grapheme
  // boundary), or none when the position is out of view: on the row the
  // widget shows it in, the middle of the widest run of x that the widget's
  // own hit test maps to it. So fonts and layouts that differ between the
  // widgets do not matter, nor do hit tests that map x to positions out of
  // order (as Qt's text layout does within some emoji sequences).
  std::optional<QPoint> point_at(qsizetype position) const;

  // The caret's row counted from the first row of the text, and how many
  // rows there are; one-line widgets have one.
  virtual qsizetype caret_row() const { return 0; }
  virtual qsizetype row_count() const { return 1; }
  // Where each row starts.
  virtual std::vector<qsizetype> row_starts() const { return {0}; }
  // Where the first row in view starts.
  virtual qsizetype first_in_view() const { return 0; }
  // A y of mouse_widget() half a row above the first row in view: on the
  // row above the view where there is one. Each pane's own: fuli's pane
  // keeps its top margin above the rows in view, where QPlainTextEdit's
  // margin scrolls away with its first row.
  virtual int above_first_in_view() const { return -10; }

 protected:
  // The y of the middle of the row that shows `position`, or none when that
  // row is not in view.
  virtual std::optional<int> row_middle(qsizetype position) const = 0;
  // The widget's hit test: the caret position a click at `point` gives.
  virtual qsizetype hit(QPoint point) const = 0;
  // Makes `widget` the window, sized and given the font every widget of a
  // pair shares, and shows it.
  void show_as_window(QWidget* widget, QSize size);

 private:
  std::unique_ptr<QWidget> window_;
};

// fuli's field and Qt's QLineEdit.
std::unique_ptr<TextSubject> fuli_field();
std::unique_ptr<TextSubject> qt_line_edit();
// fuli's unit box and an editable QComboBox completing inline, both holding
// the items 年, 月 and 日 and never adding typed text as an item.
std::unique_ptr<TextSubject> fuli_unit_box();
std::unique_ptr<TextSubject> qt_combo_box();
// fuli's results pane and a QPlainTextEdit wrapping at word boundaries (or
// anywhere within a word wider than a row) with a vertical scroll bar always
// shown, as the pane does.
std::unique_ptr<TextSubject> fuli_results_pane();
std::unique_ptr<TextSubject> qt_plain_text_edit();

}  // namespace fuli::test
