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
#include <QTextBoundaryFinder>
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

const QStringList kUnits = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")};

qsizetype next_grapheme(const QString& text, qsizetype position) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  finder.setPosition(position);
  const qsizetype next = finder.toNextBoundary();
  return next < 0 ? text.size() : next;
}

// A point between the caret's x at `position` and at the next grapheme, a
// quarter of the way: the hit test of either widget puts the caret at
// `position` there.
int quarter_into(int x, int next_x) { return x + std::max(0, next_x - x) / 4; }

// fuli's one-line editor, in a field or in the unit box: its character boxes.
class FuliLine : public TextSubject {
 public:
  std::optional<QPoint> point_at(qsizetype position) const override {
    const LineEditor* editor = line_editor();
    const QString text = editor->text();
    const int y = editor->height() / 2;
    if (position < text.size()) {
      const QRect box = editor->characterRect(position);
      if (box.isEmpty()) return std::nullopt;
      return QPoint(box.left() + box.width() / 4, y);
    }
    if (text.isEmpty()) return QPoint(editor->cursorRect().x() + 1, y);
    const QRect last = editor->characterRect(text.size() - 1);
    if (last.isEmpty() || last.right() + 3 >= editor->width()) return std::nullopt;
    return QPoint(last.right() + 3, y);
  }
  EditState state() const override {
    const LineEditor* editor = line_editor();
    const qsizetype caret = editor->cursorPosition();
    const qsizetype anchor = !editor->hasSelectedText() ? caret
                             : caret == editor->selectionStart() ? editor->selectionEnd()
                                                                 : editor->selectionStart();
    return {editor->text(), caret, anchor};
  }
  void select(qsizetype caret, qsizetype anchor) override {
    line_editor()->setSelection(anchor, caret - anchor);
  }
  void delete_selection() override { line_editor()->del(); }
  QWidget* mouse_widget() const override { return line_editor(); }

 protected:
  virtual LineEditor* line_editor() const = 0;
};

class FuliField : public FuliLine {
 public:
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
    if (kUnits.contains(text)) box_->setCurrentIndex(int(kUnits.indexOf(text)));
    else box_->setEditText(text);
  }

 private:
  LineEditor* line_editor() const override { return box_->lineEdit(); }
  UnitBox* box_ = new UnitBox(kUnits, nullptr);
};

// Qt's QLineEdit, alone or in a combo box. It tells no character's box, so
// its own hit test finds the x that put the caret at a position: the middle
// of the widest run of them (a sequence of emoji can map x to positions out
// of order).
class QtLine : public TextSubject {
 public:
  std::optional<QPoint> point_at(qsizetype position) const override {
    QLineEdit* edit = line_edit();
    const int y = edit->height() / 2;
    int best_start = 0, best_length = 0;
    for (int x = 0, run = 0; x <= edit->width(); ++x) {
      if (x < edit->width() && edit->cursorPositionAt(QPoint(x, y)) == position) {
        ++run;
        continue;
      }
      if (run > best_length) {
        best_start = x - run;
        best_length = run;
      }
      run = 0;
    }
    if (best_length == 0) return std::nullopt;
    return QPoint(best_start + best_length / 2, y);
  }
  EditState state() const override {
    const QLineEdit* edit = line_edit();
    const qsizetype caret = edit->cursorPosition();
    const qsizetype anchor = !edit->hasSelectedText() ? caret
                             : caret == edit->selectionStart() ? edit->selectionEnd()
                                                               : edit->selectionStart();
    return {edit->text(), caret, anchor};
  }
  void select(qsizetype caret, qsizetype anchor) override {
    line_edit()->setSelection(int(anchor), int(caret - anchor));
  }
  void delete_selection() override { line_edit()->del(); }
  QWidget* mouse_widget() const override { return line_edit(); }

 protected:
  virtual QLineEdit* line_edit() const = 0;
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
    box_->setEditable(true);
    box_->addItems(kUnits);
    box_->setInsertPolicy(QComboBox::NoInsert);
    box_->completer()->setCompletionMode(QCompleter::InlineCompletion);
    box_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    show_as_window(box_, kLineSize);
  }
  QWidget* focus_widget() const override { return box_; }
  void set_text(const QString& text) override {
    if (kUnits.contains(text)) box_->setCurrentIndex(int(kUnits.indexOf(text)));
    else box_->setEditText(text);
  }

 private:
  QLineEdit* line_edit() const override { return box_->lineEdit(); }
  QComboBox* box_ = new QComboBox;
};

// The caret's x at a position and its row's top, in viewport coordinates,
// as each pane tells it.
struct CaretSpot {
  int x;
  int top;
  int height;
};

// A pane: the point from the caret's rectangles at the position and after it.
class Pane : public TextSubject {
 public:
  std::optional<QPoint> point_at(qsizetype position) const override {
    const CaretSpot at = spot(position);
    if (at.top < 0 || at.top + at.height > mouse_widget()->height()) return std::nullopt;
    const QString text = state().text;
    int x = at.x + 1;
    if (position < text.size() && text[position] != u'\n') {
      const CaretSpot next = spot(next_grapheme(text, position));
      if (next.top == at.top) x = quarter_into(at.x, next.x);
    }
    return QPoint(x, at.top + at.height / 2);
  }

 protected:
  virtual CaretSpot spot(qsizetype position) const = 0;
};

class FuliPane : public Pane {
 public:
  FuliPane() { show_as_window(pane_, kPaneSize); }
  QWidget* focus_widget() const override { return pane_; }
  QWidget* mouse_widget() const override { return pane_->viewport(); }
  void set_text(const QString& text) override {
    pane_->set_text(text);
    pane_->set_caret(text.size());
  }
  EditState state() const override { return {pane_->text(), pane_->caret(), pane_->anchor()}; }
  void select(qsizetype caret, qsizetype anchor) override { pane_->set_caret(caret, anchor); }
  void delete_selection() override {
    const qsizetype start = std::min(pane_->caret(), pane_->anchor());
    pane_->replace_as_user(start, std::abs(pane_->caret() - pane_->anchor()), QString());
  }
  qsizetype caret_row() const override { return rows_before(pane_->caret()).first; }
  qsizetype row_count() const override { return rows_before(pane_->text().size()).second; }

 private:
  CaretSpot spot(qsizetype position) const override {
    const QRect rect = pane_->screen_rect_of(position);
    const QPoint top_left = pane_->viewport()->mapFromGlobal(rect.topLeft());
    return {top_left.x(), top_left.y(), rect.height()};
  }
  // The row of `position` from the top of the text, and the rows up to the
  // end of its line.
  std::pair<qsizetype, qsizetype> rows_before(qsizetype position) const {
    qsizetype rows = 0;
    const qsizetype line = pane_->text().left(position).count(u'\n');
    for (qsizetype l = 0; l < line; ++l) rows += pane_->row_count(l);
    qsizetype row = 0;
    while (row + 1 < pane_->row_count(line) && pane_->row(line, row + 1).start <= position) ++row;
    return {rows + row, rows + pane_->row_count(line)};
  }
  ResultsPane* pane_ = new ResultsPane(nullptr);
};

class QtPlainTextEdit : public Pane {
 public:
  QtPlainTextEdit() {
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    show_as_window(edit_, kPaneSize);
  }
  QWidget* focus_widget() const override { return edit_; }
  QWidget* mouse_widget() const override { return edit_->viewport(); }
  void set_text(const QString& text) override {
    edit_->setPlainText(text);
    edit_->moveCursor(QTextCursor::End);
  }
  EditState state() const override {
    const QTextCursor cursor = edit_->textCursor();
    return {edit_->toPlainText(), cursor.position(), cursor.anchor()};
  }
  void select(qsizetype caret, qsizetype anchor) override {
    QTextCursor cursor = edit_->textCursor();
    cursor.setPosition(int(anchor));
    cursor.setPosition(int(caret), QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
  }
  void delete_selection() override { edit_->textCursor().removeSelectedText(); }
  qsizetype caret_row() const override { return row_of(edit_->textCursor().position()); }
  qsizetype row_count() const override { return row_of(edit_->document()->characterCount() - 1) + 1; }

 private:
  CaretSpot spot(qsizetype position) const override {
    QTextCursor cursor(edit_->document());
    cursor.setPosition(int(position));
    const QRect rect = edit_->cursorRect(cursor);
    return {rect.x(), rect.y(), rect.height()};
  }
  qsizetype row_of(qsizetype position) const {
    const QTextBlock block = edit_->document()->findBlock(int(position));
    const QTextLine line = block.layout()->lineForTextPosition(int(position - block.position()));
    return block.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0);
  }
  QPlainTextEdit* edit_ = new QPlainTextEdit;
};

}  // namespace

void TextSubject::show_as_window(QWidget* widget, QSize size) {
  window_.reset(widget);
  widget->setFont(window_font());
  widget->setFixedSize(size);
  widget->show();
  if (!QTest::qWaitForWindowExposed(widget)) qWarning("a text widget's window was not shown");
}

std::unique_ptr<TextSubject> fuli_field() { return std::make_unique<FuliField>(); }
std::unique_ptr<TextSubject> qt_line_edit() { return std::make_unique<QtLineEdit>(); }
std::unique_ptr<TextSubject> fuli_unit_box() { return std::make_unique<FuliUnitBox>(); }
std::unique_ptr<TextSubject> qt_combo_box() { return std::make_unique<QtComboBox>(); }
std::unique_ptr<TextSubject> fuli_results_pane() { return std::make_unique<FuliPane>(); }
std::unique_ptr<TextSubject> qt_plain_text_edit() { return std::make_unique<QtPlainTextEdit>(); }

}  // namespace fuli::test
