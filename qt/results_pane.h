// The results pane: an editable multi-line text area that wraps long lines at
// its width, always shows a vertical scroll bar and never a horizontal one.
// Enter starts a line; Tab moves the focus on. Its text is read with CR LF
// line breaks.
//
// It lays out only the rows it shows, so a key press or a Calculate costs the
// same with a line of 10^7 characters as with a short one: the text lives in
// a PaneText, the rows in PaneRows (which says how lines wrap, including the
// rule for lines of 10,000 characters or more), and the scroll bar counts a
// line not yet laid out as one row, correcting itself as lines are shown.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QInputMethodEvent>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "pane_history.h"
#include "pane_rows.h"
#include "pane_text.h"

class QMenu;
class QTextLayout;

namespace fuli {

class OfferedText;

class ResultsPane : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit ResultsPane(QWidget* parent);

  // The whole text, every line break as "\n", or as CR LF.
  const QString& text() const { return text_.text(); }
  QString text_crlf() const;
  qsizetype line_count() const { return text_.line_count(); }
  // The start and end (before its break) of the line that holds `position`.
  std::pair<qsizetype, qsizetype> line_bounds(qsizetype position) const {
    const qsizetype line = text_.line_of(position);
    return {text_.line_start(line), text_.line_end(line)};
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
  // Replaces the text, the caret at its start. Like the two above, a program
  // edit: it clears the Undo history.
  void set_text(const QString& text);

  qsizetype caret() const { return caret_; }
  qsizetype anchor() const { return anchor_; }
  // Moves the caret, selecting from `anchor` to it, and scrolls it into view.
  void set_caret(qsizetype caret, qsizetype anchor);
  void set_caret(qsizetype caret) { set_caret(caret, caret); }
  QString selected_text() const;
  void select_all();

  bool is_undo_available() const { return history_.can_undo(); }
  bool is_redo_available() const { return history_.can_redo(); }
  void undo();
  void redo();
  void cut();
  void copy() const;
  void paste();

  // The start and end of the row that holds `position`.
  PaneRows::Range row_bounds(qsizetype position) {
    const Place place = place_of(position);
    return rows_.row(place.line, place.row);
  }
  // The pane's rows, for tests.
  bool wraps_at_fixed_count(qsizetype line) const { return rows_.wraps_at_fixed_count(line); }
  PaneRows::Range row(qsizetype line, qsizetype row) { return rows_.row(line, row); }
  qsizetype row_count(qsizetype line) { return rows_.row_count(line); }
  // The text position under a point of the viewport: above the first row it
  // is the text's start, below the last its end.
  qsizetype position_at(QPointF point);
  // The caret's rectangle in the viewport, and a position's.
  QRect caret_rect() { return rect_of(caret_); }
  QRect rect_of(qsizetype position);
  // The widest a row may be: the viewport less its margins.
  qreal row_width() const { return rows_.width(); }
  qreal row_natural_width(qsizetype line, qsizetype row);

  QMenu* createStandardContextMenu();
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  // For the accessibility interface: the caret's or a position's rectangle on screen.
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
  struct Place {
    qsizetype line;
    qsizetype row;
    friend bool operator<(Place a, Place b) {
      return a.line < b.line || (a.line == b.line && a.row < b.row);
    }
  };

  // What a press of the left button selects, and a drag after it extends by.
  enum class Unit { Character, Word, Line };

  // Every change of the text goes through here.
  void replace(qsizetype position, qsizetype length, QStringView text);
  void edit_as_user(qsizetype position, qsizetype length, const QString& text, bool typed);
  void record_and_replace(qsizetype position, qsizetype length, const QString& plain, bool typed);
  void text_changing(qsizetype position, qsizetype length, qsizetype inserted);
  void program_edit_done();
  void insert_typed(const QString& text);
  void delete_selection();
  bool handle_standard_key(QKeyEvent* event);
  void move_caret(qsizetype position, bool select);
  void move_by_rows(qsizetype rows, bool select);
  qsizetype previous_character(qsizetype position) const;
  qsizetype next_character(qsizetype position) const;
  qsizetype word_boundary(qsizetype position, bool forward) const;
  std::pair<qsizetype, qsizetype> word_around(qsizetype position) const;
  std::pair<qsizetype, qsizetype> unit_around(qsizetype position) const;
  void select_by_unit(qsizetype position);
  void caret_moved();
  void set_clipboard_selection();
  void start_drag();
  void drop_caret_at(QPointF point);
  void move_text(qsizetype start, qsizetype end, qsizetype to);

  Place place_of(qsizetype position);
  Place step(Place place, qsizetype rows);
  qsizetype row_index(Place place) const;
  qsizetype position_in_row(Place place, qreal x);
  qreal x_of(qsizetype position);
  std::unique_ptr<QTextLayout> row_layout(PaneRows::Range range) const;
  int page_rows() const;
  void ensure_caret_visible();
  void scroll_to(Place top);
  void sync_scroll_bar();
  void restart_blink();
  void font_changed();

  PaneText text_;
  PaneRows rows_;
  PaneHistory history_;
  qsizetype caret_ = 0;
  qsizetype anchor_ = 0;
  qreal wanted_x_ = -1;  // Up and Down keep the caret at this x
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
  qsizetype drop_caret_ = -1;
  QPointer<OfferedText> offered_;  // the X11 selection, while the pane owns it
  qsizetype offered_start_ = 0;
  qsizetype offered_end_ = 0;
};

}  // namespace fuli
