// SPDX-License-Identifier: GPL-3.0-or-later
// A one-line text editor that stays instant with texts of millions of
// characters. QLineEdit lays out and shapes its whole line at every change;
// this editor keeps the index of the first visible character and lays out
// only the stretch from there that fills its width.
//
// The text, the caret, the selection, the editing commands and the undo
// history are the text engine's (fuli/text: a text::Editor of one line); the
// editor adapts them to Qt: it turns key events into the engine's chords and
// commands, paints with QTextLayout, and serves the clipboards, drag and
// drop, input methods and the accessibility interface. The engine looks at a
// bounded window around the caret and keeps only the changed piece in an
// undo step, so a key press costs the same in a text of 10 MB.
//
// It behaves as QLineEdit does for a user: the style's frame, the caret,
// selection, the standard editing keys, the mouse, drag and drop of text
// (a press on the selection drags it), the context menu with
// Qt's own translated texts, the X11 selection, input methods and
// accessibility. As in QLineEdit, line breaks in a pasted or set text stay in
// the text and are shown as blanks.
#pragma once

#include <QBasicTimer>
#include <QClipboard>
#include <QPoint>
#include <QString>
#include <QTextLayout>
#include <QWidget>
#include <string_view>

#include "fuli/text/editor.h"

class QMenu;
class QStyleOptionFrame;

namespace fuli {

class LineEditor : public QWidget, private text::Listener, private text::Clipboard {
  Q_OBJECT
 public:
  explicit LineEditor(QWidget* parent = nullptr);

  // A copy of the text, or of [start, end) of it.
  QString text() const;
  QString text(qsizetype start, qsizetype end) const;
  qsizetype textLength() const { return document().size(); }
  // Replaces the whole text: caret at the end, nothing selected, and no
  // undo history, as QLineEdit::setText.
  void setText(const QString& text);

  qsizetype cursorPosition() const { return editor_.caret(); }
  void setCursorPosition(qsizetype position);
  bool hasSelectedText() const { return editor_.has_selection(); }
  QString selectedText() const;
  qsizetype selectionStart() const { return editor_.selection_start(); }
  qsizetype selectionEnd() const { return editor_.selection_end(); }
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
  void del() { run(text::Command::DeleteNextChar); }
  void home(bool mark) { run(mark ? text::Command::SelectStartOfLine : text::Command::MoveStartOfLine); }

  bool isUndoAvailable() { return editor_.history().can_undo(); }
  bool isRedoAvailable() { return editor_.history().can_redo(); }
  void undo() { run(text::Command::Undo); }
  void redo() { run(text::Command::Redo); }
  void cut() { run(text::Command::Cut); }
  void copy() { run(text::Command::Copy); }
  void paste() { run(text::Command::Paste); }
  // For the accessibility interface.
  const text::Editor& editor() const { return editor_; }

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
  const text::Document& document() const { return editor_.document(); }
  // text::Listener: the engine is about to change or changed the text, or
  // moved the caret.
  void text_changing(text::Position position, text::Position removed) override;
  void text_changed(const text::Change& change) override;
  void caret_moved(text::Position old_caret, text::Position old_anchor) override;
  // text::Clipboard: the system clipboard.
  std::u16string read() override;
  void write(std::u16string_view text) override;

  // Runs an engine command, or makes another edit through the engine, and
  // brings the view in step with it.
  void run(text::Command command);
  template <typename Action>
  void edit(Action action) {
    action();
    follow_edit();
  }
  void follow_edit();
  void move_caret(qsizetype position, bool mark);
  // Whether a point lies on a selected character.
  bool in_selection(QPoint point) const;
  void start_drag();
  qsizetype position_at(QPoint point, QTextLine::CursorPosition rule) const;
  void copy_to_x11_selection() const;
  // Runs the key's command with the clipboard it pastes from.
  void run_key(const QKeyEvent& event, text::Command command);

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

  text::Editor editor_{text::Lines::One};
  QClipboard::Mode paste_source_ = QClipboard::Clipboard;  // what a paste reads
  // The text an edit removes, kept for the accessibility event while an
  // assistive technology listens.
  QString removed_;
  bool replacing_whole_text_ = false;
  bool edited_ = false;  // the text changed since the view last followed
  qsizetype first_ = 0;
  bool frame_ = true;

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
