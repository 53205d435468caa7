// A one-line text editor that stays instant with texts of millions of
// characters. QLineEdit lays out and shapes its whole line at every change;
// this editor keeps the index of the first visible character and lays out
// only the stretch from there that fills its width. Caret stops, word moves
// and which keys type come from the text engine (fuli/text/boundaries.h),
// which looks at a bounded window around the caret, and an edit keeps only
// the changed piece in its undo step, so a key press costs no more than a
// copy of the string.
//
// It behaves as QLineEdit does for a user: the style's frame, the caret,
// selection, the standard editing keys, the mouse, drag and drop of text
// (a press on the selection drags it), the context menu with
// Qt's own translated texts, the X11 selection, input methods and
// accessibility. As in QLineEdit, line breaks in a pasted or set text stay in
// the text and are shown as blanks.
#pragma once

#include <QBasicTimer>
#include <QPoint>
#include <QString>
#include <QTextLayout>
#include <QWidget>
#include <string_view>

#include "edit_history.h"

class QMenu;
class QStyleOptionFrame;

namespace fuli {

class LineEditor : public QWidget {
  Q_OBJECT
 public:
  explicit LineEditor(QWidget* parent = nullptr);

  QString text() const { return text_; }
  // Replaces the whole text: caret at the end, nothing selected, and no
  // undo history, as QLineEdit::setText.
  void setText(const QString& text);

  qsizetype cursorPosition() const { return caret_; }
  void setCursorPosition(qsizetype position);
  bool hasSelectedText() const { return caret_ != anchor_; }
  QString selectedText() const;
  qsizetype selectionStart() const { return std::min(caret_, anchor_); }
  qsizetype selectionEnd() const { return std::max(caret_, anchor_); }
  // Selects `length` characters from `start`; the caret goes to the far end.
  void setSelection(qsizetype start, qsizetype length);
  void selectAll();
  void deselect();

  // Types `text` over the selection, as a paste does.
  void insert(const QString& text);
  // Replaces [start, end) by `text` as one undo step, the caret after it.
  void replace(qsizetype start, qsizetype end, const QString& text);
  // Replaces [start, end) by `text` as one undo step for another party (a
  // screen reader): the caret and the anchor stay on their characters.
  void replace_elsewhere(qsizetype start, qsizetype end, const QString& text);
  void backspace();
  void del();
  void home(bool mark);
  void end(bool mark);
  void cursorForward(bool mark);
  void cursorBackward(bool mark);
  void cursorWordForward(bool mark);
  void cursorWordBackward(bool mark);

  bool isUndoAvailable() const { return history_.can_undo(); }
  bool isRedoAvailable() const { return history_.can_redo(); }
  void undo();
  void redo();
  void cut();
  void copy() const;
  void paste();

  bool hasFrame() const { return frame_; }
  void setFrame(bool frame);
  // The index of the first character shown at the left edge.
  qsizetype firstVisible() const { return first_; }
  // The text position nearest to a point, and a character's box, both in
  // widget coordinates; characters out of view have an empty box.
  qsizetype positionAt(QPoint point) const;
  QRect characterRect(qsizetype index) const;
  QRect cursorRect() const;

  // Undo, Redo, Cut, Copy, Paste, Delete and Select All in Qt's own texts,
  // enabled as in QLineEdit. The caller owns the menu.
  QMenu* createStandardContextMenu();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  // As QLineEdit: a point in `argument` asks about the position under it.
  Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query,
                                        const QVariant& argument) const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // A change of the text as one edit: the undo step, the caret, the view
  // and the accessibility events.
  void apply(EditKind kind, qsizetype start, qsizetype end, const QString& inserted);
  void apply(EditKind kind, qsizetype start, qsizetype end, const QString& inserted,
             qsizetype caret_after, qsizetype anchor_after);
  // An input method's text over the selection and the range it names.
  void commit_input(const QString& commit, qsizetype from, qsizetype length);
  void swap_in(qsizetype start, qsizetype end, const QString& inserted);
  void move_caret(qsizetype position, bool mark);
  void caret_changed(qsizetype old_caret, qsizetype old_anchor);
  bool handle_editing_key(QKeyEvent* event);
  QString selection_copy() const;
  // The text as the engine's boundaries read it.
  std::u16string_view units() const;
  // Whether a point lies on a selected character.
  bool in_selection(QPoint point) const;
  void start_drag();
  // Moves the selected text to `at`, as one undo step, and selects it there.
  void move_selection_to(qsizetype at);
  qsizetype position_at(QPoint point, QTextLine::CursorPosition rule) const;
  void copy_to_x11_selection() const;

  void init_style_option(QStyleOptionFrame* option) const;
  // The rectangle the text line is drawn in.
  QRect line_rect() const;
  // At most how many characters fill the line: bounds every layout.
  qsizetype stretch_length() const;
  // Lays out [start, end) as shown, with the preedit text at the caret.
  void lay_out(QTextLayout& layout, qsizetype start, qsizetype end) const;
  // Where the preedit text goes in the stretch [start, end), or -1.
  qsizetype preedit_at(qsizetype start, qsizetype end) const;
  qsizetype preedit_cursor_in_use() const { return preedit_.isEmpty() ? 0 : preedit_cursor_; }
  // The first visible index that ends the line at `end`, filling `width`.
  qsizetype fit_before(qsizetype end, int width) const;
  void keep_caret_visible();
  // The caret's box if it stood at `position`, as cursorRect().
  QRect position_rect(qsizetype position) const;
  void restart_blink();

  QString text_;
  qsizetype caret_ = 0;
  qsizetype anchor_ = 0;
  qsizetype first_ = 0;
  bool frame_ = true;
  EditHistory history_;

  QString preedit_;
  QList<QTextLayout::FormatRange> preedit_formats_;
  qsizetype preedit_cursor_ = 0;
  bool preedit_cursor_shown_ = true;

  QBasicTimer blink_;
  bool caret_shown_ = false;
  QBasicTimer triple_click_;
  QPoint triple_click_point_;
  bool selecting_ = false;
  QBasicTimer drag_timer_;
  QPoint drag_press_point_;
  qsizetype drop_caret_ = -1;  // where a drag over the editor would drop
};

}  // namespace fuli
