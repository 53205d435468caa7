// SPDX-License-Identifier: GPL-3.0-or-later
// The results pane: an editable multi-line text area that wraps long lines at
// its width, always shows a vertical scroll bar and never a horizontal one.
// Enter starts a line; Tab moves the focus on. Its text is read with CR LF
// line breaks.
//
// The text, its rows, the caret and the editing commands are the text
// engine's (fuli/text: Document, Rows, Editor); the pane adapts them to Qt:
// it paints the rows it shows with QTextLayout, measures with the pane's
// font, turns key events into the engine's chords and commands, and serves
// the clipboards, drag and drop, input methods and the accessibility
// interface. It lays out only the rows it shows, so a key press or a
// Calculate costs the same with a line of 10^7 characters as with a short
// one; the scroll bar counts a line not yet laid out as one row, correcting
// itself as lines are shown.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <string_view>

#include "font_measure.h"
#include "fuli/text/editor.h"
#include "fuli/text/rows.h"

class QMenu;
class QTextLayout;

namespace fuli {

class OfferedText;

class ResultsPane : public QAbstractScrollArea, private text::Listener, private text::Clipboard {
  Q_OBJECT
 public:
  explicit ResultsPane(QWidget* parent);

  // The whole text, every line break as "\n", or as CR LF; a view of it
  // valid until the next edit.
  QString text() const;
  QString text(qsizetype start, qsizetype end) const;
  std::u16string_view text_view() const { return document().view(0, document().size()); }
  QString text_crlf() const;
  qsizetype line_count() const { return document().line_count(); }
  // The start and end (before its break) of the line that holds `position`.
  std::pair<qsizetype, qsizetype> line_bounds(qsizetype position) const {
    const qsizetype line = document().line_of(position);
    return {document().line_start(line), document().line_end(line)};
  }
  // Appends the lines as one by one would: each line is followed by a line
  // break, or preceded by one when the text ends without a line break. The
  // whole batch goes in with one edit; the caret ends after it, in view.
  void append_lines(const QStringList& lines);
  // The same for `count` lines that the pane has written into its own text:
  // `room(i)` is at most how long line i is, and `write(i, out)` writes it
  // and returns its length.
  void append_lines(qsizetype count, const std::function<qsizetype(qsizetype)>& room,
                    const std::function<qsizetype(qsizetype, char16_t*)>& write);
  void empty();
  // Makes room at once for a run of `total_lines` lines, judged from the
  // lines already in the pane (Document::expect_lines).
  void expect_lines(qsizetype total_lines) { editor_.document().expect_lines(total_lines); }
  // Replaces the text, the caret at its start. Like the two above, a program
  // edit: it clears the Undo history.
  void set_text(const QString& text);

  qsizetype caret() const { return editor_.caret(); }
  qsizetype anchor() const { return editor_.anchor(); }
  // Moves the caret, selecting from `anchor` to it, and scrolls it into view.
  void set_caret(qsizetype caret, qsizetype anchor);
  void set_caret(qsizetype caret) { set_caret(caret, caret); }
  QString selected_text() const;
  void select_all();

  bool is_undo_available() { return editor_.history().can_undo(); }
  bool is_redo_available() { return editor_.history().can_redo(); }
  void undo() { run(text::Command::Undo); }
  void redo() { run(text::Command::Redo); }
  void cut() { run(text::Command::Cut); }
  void copy() { run(text::Command::Copy); }
  void paste() { run(text::Command::Paste); }

  // Positions of a row's first character and of its end, in the whole text.
  struct Range {
    qsizetype start;
    qsizetype end;
  };
  // The start and end of the row that holds `position`.
  Range row_bounds(qsizetype position) {
    const text::Rows::Range range = rows_.row(rows_.place_of(position));
    return {range.start, range.end};
  }
  // The pane's rows, for tests.
  bool wraps_at_fixed_count(qsizetype line) const { return rows_.wraps_at_fixed_count(line); }
  Range row(qsizetype line, qsizetype row) {
    const text::Rows::Range range = rows_.row(line, row);
    return {range.start, range.end};
  }
  qsizetype row_count(qsizetype line) { return rows_.row_count(line); }
  // The text position under a point of the viewport: above the first row it
  // is the text's start, below the last its end.
  qsizetype position_at(QPointF point);
  // The caret's rectangle in the viewport, and a position's.
  QRect caret_rect() { return rect_of(caret()); }
  QRect rect_of(qsizetype position);
  // The widest a row may be: the viewport less its margins.
  qreal row_width() const { return rows_.width(); }
  qreal row_natural_width(qsizetype line, qsizetype row);

  QMenu* createStandardContextMenu();
  // Whether an input method's pre-edit text is shown at the caret.
  bool is_composing() const { return !preedit_.isEmpty(); }
  // Items the window adds at the end of the context menu, each time it opens.
  void set_menu_extension(std::function<void(QMenu*)> extend) { extend_menu_ = std::move(extend); }
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  // For the accessibility interface: the editor, and a position's rectangle on screen.
  const text::Editor& editor() const { return editor_; }
  QRect screen_rect_of(qsizetype position);
  // Replaces text as the user would: recorded for Undo, the caret after it.
  void replace_as_user(qsizetype position, qsizetype length, const QString& text);
  // The same for an edit made away from the caret (by assistive technology):
  // the caret and the selection stay on their characters.
  void replace_elsewhere(qsizetype position, qsizetype length, const QString& text);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  using Place = text::Rows::Place;
  // What a press of the left button selects, and a drag or a Shift+click
  // after it extends by.
  enum class Unit { Character, Word, Line };

  const text::Document& document() const { return editor_.document(); }
  // text::Listener: the engine is about to change or changed the text, or
  // moved the caret.
  void text_exchanging(const std::shared_ptr<const text::Document>& other) override;
  void text_changing(text::Position position, text::Position removed) override;
  void text_changed(const text::Change& change) override;
  void caret_moved(text::Position old_caret, text::Position old_anchor) override;
  // text::Clipboard: the system clipboard.
  std::u16string read() override;
  void write(std::u16string_view text) override;

  void run(text::Command command, QClipboard::Mode paste_source = QClipboard::Clipboard);
  // The offered X11 selection as it is now, and whether it still reads
  // from the pane's own text.
  QString offered_text() const;
  bool offers_own_text() const;
  void program_edit_done();
  void commit_composition();
  std::pair<qsizetype, qsizetype> unit_around(qsizetype position) const;
  void select_by_unit(qsizetype position);
  void select_by_mouse(qsizetype caret, qsizetype anchor);
  void set_clipboard_selection();
  void start_drag();
  void drop_caret_at(QPointF point);

  qsizetype position_in_row(Place place, qreal x);
  qsizetype row_index(Place place) const { return rows_.rows_before(place.line) + place.row; }
  std::unique_ptr<QTextLayout> row_layout(text::Rows::Range range) const;
  int page_rows() const;
  void ensure_caret_visible();
  void scroll_to(Place top);
  void sync_scroll_bar();
  void restart_blink();
  void font_changed();

  text::Editor editor_{text::Lines::Many};
  FontMeasure measure_;
  text::Rows rows_;
  Place top_{0, 0};
  int row_height_ = 1;
  bool syncing_scroll_bar_ = false;
  bool caret_on_ = false;
  QBasicTimer blink_;
  QString preedit_;
  QList<QInputMethodEvent::Attribute> preedit_attributes_;
  bool selecting_ = false;
  QBasicTimer auto_scroll_;
  QPoint drag_point_;
  Unit unit_ = Unit::Character;
  std::pair<qsizetype, qsizetype> first_unit_{0, 0};  // the word or line first selected
  QBasicTimer triple_click_;
  QPoint triple_click_point_;
  bool might_drag_ = false;  // pressed in the selection: a move starts dragging it
  QPoint press_point_;
  std::function<void(QMenu*)> extend_menu_;
  qsizetype drop_caret_ = -1;
  QClipboard::Mode paste_source_ = QClipboard::Clipboard;  // what a paste reads
  QPointer<OfferedText> offered_;  // the X11 selection, while the pane owns it
  qsizetype offered_start_ = 0;
  qsizetype offered_end_ = 0;
  // The document that holds the offered text once the pane's text moved
  // into an undo step whole; none while it is the pane's own.
  std::shared_ptr<const text::Document> offered_elsewhere_;
  bool exchanging_ = false;  // the whole text is changing places
};

}  // namespace fuli
