// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_subject.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtTest>
#include <QTextBlock>
#include <QTextLayout>

#include "line_editor.h"
#include "results_pane.h"
#include "text_field.h"
#include "unit_box.h"
#include "window_font.h"

namespace fuli::test {
namespace {

// Every pair shares these sizes: a line edit as wide as fuli's fields are
// tall enough for one line; the panes show about ten rows.
constexpr QSize kLineSize(160, 24);
constexpr QSize kPaneSize(200, 170);

// The items both unit boxes hold; set_text makes the matching item current instead of typing its
// text.
const QStringList kUnits = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")};

// Where a line editor's state is read, QLineEdit's or fuli's.
template <class Editor>
EditState line_state(const Editor& editor) {
  // The anchor is the end of the selection the caret is not at: with 2..5 selected and the caret
  // at 2 it is 5, with the caret at 5 it is 2; without a selection it equals the caret.
  const qsizetype caret = editor.cursorPosition();
  const qsizetype anchor = !editor.hasSelectedText()           ? caret
                           : caret == editor.selectionStart() ? editor.selectionEnd()
                                                              : editor.selectionStart();
  return {editor.text(), caret, anchor};
}

// fuli's one-line editor, in a field or in the unit box.
class FuliLine : public TextSubject {
 public:
  EditState state() const override { return line_state(*line_editor()); }
  void select(qsizetype caret, qsizetype anchor) override {
    // The length runs from the anchor to the caret and may be negative, so the caret ends where
    // the state asked for it.
    line_editor()->setSelection(anchor, caret - anchor);
  }
  void delete_selection() override { line_editor()->del(); }
  QWidget* mouse_widget() const override { return line_editor(); }

 protected:
  virtual LineEditor* line_editor() const = 0;

 private:
  // One row holds every position, so the position is ignored and the middle of the widget's height
  // is that row's.
  std::optional<int> row_middle(qsizetype) const override { return line_editor()->height() / 2; }
  qsizetype hit(QPoint point) const override { return line_editor()->positionAt(point); }
};

class FuliField : public FuliLine {
 public:
  // show_as_window hands the widget to window_, which deletes it; field_ stays a plain pointer
  // into it.
  FuliField() { show_as_window(field_, kLineSize); }
  QWidget* focus_widget() const override { return field_; }
  void set_text(const QString& text) override { field_->setText(text); }

 private:
  LineEditor* line_editor() const override { return field_; }
  TextField* field_ = new TextField(nullptr);
};

class FuliUnitBox : public FuliLine {
 public:
  FuliUnitBox() { show_as_window(box_, kLineSize); }
  QWidget* focus_widget() const override { return box_; }
  void set_text(const QString& text) override {
    // The index is cast because indexOf gives a qsizetype and setCurrentIndex takes an int.
    if (kUnits.contains(text)) box_->setCurrentIndex(int(kUnits.indexOf(text)));
    else box_->setEditText(text);
  }

 private:
  LineEditor* line_editor() const override { return box_->lineEdit(); }
  UnitBox* box_ = new UnitBox(kUnits, nullptr);
};

// Qt's QLineEdit, alone or in a combo box.
class QtLine : public TextSubject {
 public:
  EditState state() const override { return line_state(*line_edit()); }
  void select(qsizetype caret, qsizetype anchor) override {
    // QLineEdit puts the cursor at start + length, so caret 1 with anchor 4 becomes
    // setSelection(4, -3): 1 to 4 selected, caret at 1.
    line_edit()->setSelection(int(anchor), int(caret - anchor));
  }
  void delete_selection() override { line_edit()->del(); }
  QWidget* mouse_widget() const override { return line_edit(); }

 protected:
  virtual QLineEdit* line_edit() const = 0;

 private:
  std::optional<int> row_middle(qsizetype) const override { return line_edit()->height() / 2; }
  qsizetype hit(QPoint point) const override { return line_edit()->cursorPositionAt(point); }
};

class QtLineEdit : public QtLine {
 public:
  QtLineEdit() { show_as_window(edit_, kLineSize); }
  QWidget* focus_widget() const override { return edit_; }
  void set_text(const QString& text) override { edit_->setText(text); }

 private:
  QLineEdit* line_edit() const override { return edit_; }
  QLineEdit* edit_ = new QLineEdit;
};

class QtComboBox : public QtLine {
 public:
  QtComboBox() {
    // NoInsert keeps typed text from becoming an item, and inline completion is case-insensitive,
    // as the header promises for both boxes.
    box_->setEditable(true);
    box_->addItems(kUnits);
    box_->setInsertPolicy(QComboBox::NoInsert);
    box_->completer()->setCompletionMode(QCompleter::InlineCompletion);
    box_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // The test activates each side's window in turn, which takes the focus
    // from this box; QComboBox would then make an item matching its text
    // current, as at the end of an edit no user ended.
    QObject::disconnect(box_->lineEdit(), SIGNAL(editingFinished()), box_, nullptr);
    // The box is shown only once it is set up and its editingFinished connection is cut.
    show_as_window(box_, kLineSize);
  }
  QWidget* focus_widget() const override { return box_; }
  void set_text(const QString& text) override {
    if (kUnits.contains(text)) box_->setCurrentIndex(int(kUnits.indexOf(text)));
    else box_->setEditText(text);
  }
  void make_typed_item_current() override {
    const EditState typed = state();
    // MatchFixedString compares the whole text, ignoring case.
    const int item = box_->findText(typed.text, Qt::MatchFixedString);
    if (item < 0 || item == box_->currentIndex()) return;
    // Making an item current rewrites the edit text and moves the caret, so the caret and anchor
    // read before it are put back after.
    box_->setCurrentIndex(item);
    select(typed.caret, typed.anchor);
  }

 private:
  QLineEdit* line_edit() const override { return box_->lineEdit(); }
  QComboBox* box_ = new QComboBox;
};

// A point left of the first row in view of a pane, below its top margin.
constexpr QPoint kFirstRowStart(0, 8);

// The middle of a row whose caret rectangle is `rect` in a pane's viewport of
// `height`, or none when the row is not wholly in view.
std::optional<int> middle_in_view(QRect rect, int height) {
  // QRect::bottom() is top + height - 1, so a bottom at or past `height` means the row's last
  // pixel is outside the viewport.
  if (rect.top() < 0 || rect.bottom() >= height) return std::nullopt;
  return rect.center().y();
}

// Half a row above the row whose caret rectangle is `rect`.
int half_a_row_above(QRect rect) { return rect.top() - rect.height() / 2; }

class FuliPane : public TextSubject {
 public:
  FuliPane() { show_as_window(pane_, kPaneSize); }
  QWidget* focus_widget() const override { return pane_; }
  QWidget* mouse_widget() const override { return pane_->viewport(); }
  void set_text(const QString& text) override {
    pane_->set_text(text);
    // The caret goes to the end with nothing selected, as set_text promises.
    pane_->set_caret(text.size());
  }
  EditState state() const override { return {pane_->text(), pane_->caret(), pane_->anchor()}; }
  void select(qsizetype caret, qsizetype anchor) override { pane_->set_caret(caret, anchor); }
  void delete_selection() override {
    // A zero-width selection gives length 0 here, so nothing is deleted.
    const qsizetype start = std::min(pane_->caret(), pane_->anchor());
    pane_->replace_as_user(start, std::abs(pane_->caret() - pane_->anchor()), QString());
  }
  qsizetype caret_row() const override { return rows_before(pane_->caret()).first; }
  // The second half of rows_before at the text's end counts every row of every line.
  qsizetype row_count() const override { return rows_before(pane_->text().size()).second; }
  std::vector<qsizetype> row_starts() const override {
    std::vector<qsizetype> starts;
    // Row starts run line by line, then row by row within each line, so the list ascends as
    // QPlainTextEdit's does.
    for (qsizetype line = 0; line < pane_->line_count(); ++line)
      for (qsizetype row = 0; row < pane_->row_count(line); ++row) starts.push_back(pane_->row(line, row).start);
    return starts;
  }
  // The hit test at a point just inside the viewport's top-left gives the first position of the
  // topmost row in view.
  qsizetype first_in_view() const override { return hit(kFirstRowStart); }
  int above_first_in_view() const override { return half_a_row_above(rect_in_view(first_in_view())); }

 private:
  std::optional<int> row_middle(qsizetype position) const override {
    return middle_in_view(rect_in_view(position), pane_->viewport()->height());
  }
  QRect rect_in_view(qsizetype position) const {
    const QRect rect = pane_->screen_rect_of(position);
    // The rect comes in global coordinates; only its corner is mapped into the viewport, keeping
    // its size.
    return QRect(pane_->viewport()->mapFromGlobal(rect.topLeft()), rect.size());
  }
  qsizetype hit(QPoint point) const override { return pane_->position_at(QPointF(point)); }
  // The row of `position` from the top of the text, and the rows up to the
  // end of its line.
  std::pair<qsizetype, qsizetype> rows_before(qsizetype position) const {
    qsizetype rows = 0;
    // The line is the count of newlines before `position`, and the rows of every earlier line are
    // added up.
    const qsizetype line = pane_->text().left(position).count(u'\n');
    for (qsizetype l = 0; l < line; ++l) rows += pane_->row_count(l);
    qsizetype row = 0;
    while (row + 1 < pane_->row_count(line) && pane_->row(line, row + 1).start <= position) ++row;
    return {rows + row, rows + pane_->row_count(line)};
  }
  ResultsPane* pane_ = new ResultsPane(nullptr);
};

class QtPlainTextEdit : public TextSubject {
 public:
  QtPlainTextEdit() {
    // The scroll bar always shown and the wrap mode match the pane's layout, so rows can agree.
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    show_as_window(edit_, kPaneSize);
  }
  QWidget* focus_widget() const override { return edit_; }
  QWidget* mouse_widget() const override { return edit_->viewport(); }
  void set_text(const QString& text) override {
    edit_->setPlainText(text);
    // Like the pane's set_text, this leaves the caret at the end with nothing selected.
    edit_->moveCursor(QTextCursor::End);
  }
  EditState state() const override {
    const QTextCursor cursor = edit_->textCursor();
    return {edit_->toPlainText(), cursor.position(), cursor.anchor()};
  }
  void select(qsizetype caret, qsizetype anchor) override {
    QTextCursor cursor = edit_->textCursor();
    // The anchor is set first and the caret then moved with KeepAnchor, so the selection runs from
    // one to the other.
    cursor.setPosition(int(anchor));
    cursor.setPosition(int(caret), QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
  }
  void select_keeping_column(qsizetype caret, qsizetype anchor) override {
    // The column is read before select, which moves the cursor and so loses it, and is set again
    // on the new cursor.
    const int column = edit_->textCursor().verticalMovementX();
    select(caret, anchor);
    QTextCursor cursor = edit_->textCursor();
    cursor.setVerticalMovementX(column);
    edit_->setTextCursor(cursor);
  }
  void delete_selection() override { edit_->textCursor().removeSelectedText(); }
  qsizetype caret_row() const override { return row_of(edit_->textCursor().position()); }
  // characterCount() counts the closing paragraph separator, so one less is the last position; its
  // row plus one is the row count.
  qsizetype row_count() const override { return row_of(edit_->document()->characterCount() - 1) + 1; }
  std::vector<qsizetype> row_starts() const override {
    std::vector<qsizetype> starts;
    for (QTextBlock block = edit_->document()->begin(); block.isValid(); block = block.next())
      for (int line = 0; line < block.layout()->lineCount(); ++line)
        starts.push_back(block.position() + block.layout()->lineAt(line).textStart());
    return starts;
  }
  qsizetype first_in_view() const override { return hit(kFirstRowStart); }
  int above_first_in_view() const override { return half_a_row_above(rect_in_view(first_in_view())); }

 private:
  std::optional<int> row_middle(qsizetype position) const override {
    return middle_in_view(rect_in_view(position), edit_->viewport()->height());
  }
  QRect rect_in_view(qsizetype position) const {
    QTextCursor cursor(edit_->document());
    cursor.setPosition(int(position));
    // cursorRect gives the rectangle in viewport coordinates, the same as the mouse widget's.
    return edit_->cursorRect(cursor);
  }
  qsizetype hit(QPoint point) const override { return edit_->cursorForPosition(point).position(); }
  qsizetype row_of(qsizetype position) const {
    const QTextBlock block = edit_->document()->findBlock(int(position));
    const QTextLine line = block.layout()->lineForTextPosition(int(position - block.position()));
    // An invalid line counts as its block's first row; firstLineNumber counts the wrapped rows of
    // all earlier blocks.
    return block.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0);
  }
  QPlainTextEdit* edit_ = new QPlainTextEdit;
};

}  // namespace

std::optional<QPoint> TextSubject::point_at(qsizetype position) const {
  const std::optional<int> y = row_middle(position);
  if (!y) return std::nullopt;
  const int width = mouse_widget()->width();
  int best_start = 0, best_length = 0;
  // Every x of the row is hit-tested; the extra pass at x == width closes a run that reaches the
  // right edge.
  for (int x = 0, run = 0; x <= width; ++x) {
    if (x < width && hit(QPoint(x, *y)) == position) {
      ++run;
      continue;
    }
    // Only a strictly longer run replaces the best, so among equal runs the leftmost wins.
    if (run > best_length) {
      best_start = x - run;
      best_length = run;
    }
    run = 0;
  }
  if (best_length == 0) return std::nullopt;
  // A run of x 10 to 19 gives start 10 and length 10, so the point is x = 15 on the row's middle.
  return QPoint(best_start + best_length / 2, *y);
}

void TextSubject::show_as_window(QWidget* widget, QSize size) {
  // reset takes ownership of the widget and deletes any window held before.
  window_.reset(widget);
  widget->setFont(window_font());
  widget->setFixedSize(size);
  widget->show();
  // A window that never shows is only warned of; the steps then run on it anyway.
  if (!QTest::qWaitForWindowExposed(widget)) qWarning("a text widget's window was not shown");
}

// Each factory builds, shows and waits for a window of its own, so each call costs an exposed
// window.
std::unique_ptr<TextSubject> fuli_field() { return std::make_unique<FuliField>(); }
std::unique_ptr<TextSubject> qt_line_edit() { return std::make_unique<QtLineEdit>(); }
std::unique_ptr<TextSubject> fuli_unit_box() { return std::make_unique<FuliUnitBox>(); }
std::unique_ptr<TextSubject> qt_combo_box() { return std::make_unique<QtComboBox>(); }
std::unique_ptr<TextSubject> fuli_results_pane() { return std::make_unique<FuliPane>(); }
std::unique_ptr<TextSubject> qt_plain_text_edit() { return std::make_unique<QtPlainTextEdit>(); }

}  // namespace fuli::test
