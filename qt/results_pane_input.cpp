// The pane's keys, mouse, clipboard, input methods and context menu.
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "offered_text.h"
#include "results_pane.h"
#include "text_boundaries.h"

namespace fuli {
namespace {

// Word moves and input methods look this far around the caret at most, so
// a line of 10^7 characters costs them no more than a short one.
constexpr qsizetype kContextReach = 1'000;

constexpr QKeySequence::StandardKey kEditingKeys[] = {
    QKeySequence::MoveToNextChar,          QKeySequence::MoveToPreviousChar,
    QKeySequence::MoveToNextWord,          QKeySequence::MoveToPreviousWord,
    QKeySequence::MoveToNextLine,          QKeySequence::MoveToPreviousLine,
    QKeySequence::MoveToNextPage,          QKeySequence::MoveToPreviousPage,
    QKeySequence::MoveToStartOfLine,       QKeySequence::MoveToEndOfLine,
    QKeySequence::MoveToStartOfDocument,   QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectNextChar,          QKeySequence::SelectPreviousChar,
    QKeySequence::SelectNextWord,          QKeySequence::SelectPreviousWord,
    QKeySequence::SelectNextLine,          QKeySequence::SelectPreviousLine,
    QKeySequence::SelectNextPage,          QKeySequence::SelectPreviousPage,
    QKeySequence::SelectStartOfLine,       QKeySequence::SelectEndOfLine,
    QKeySequence::SelectStartOfDocument,   QKeySequence::SelectEndOfDocument,
    QKeySequence::SelectAll,               QKeySequence::Undo,
    QKeySequence::Redo,                    QKeySequence::Cut,
    QKeySequence::Copy,                    QKeySequence::Paste,
    QKeySequence::Delete,                  QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteStartOfWord,       QKeySequence::InsertParagraphSeparator,
    QKeySequence::InsertLineSeparator,
};

bool is_editing_key(QKeyEvent* event) {
  for (QKeySequence::StandardKey key : kEditingKeys)
    if (event->matches(key)) return true;
  return event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier);
}

// Text a key types: printable, and not with Ctrl, Alt or Meta (those keys
// are commands; Alt with a letter belongs to the window's accelerators).
QString typed_text(QKeyEvent* event) {
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  const QString text = event->text();
  if (text.isEmpty() || !QChar::isPrint(QStringView(text).toUcs4().first())) return {};
  return text;
}

}  // namespace

qsizetype ResultsPane::previous_character(qsizetype position) const {
  if (position <= 0) return 0;
  const QString& text = text_.text();
  if (position >= 2 && text[position - 1].isLowSurrogate() && text[position - 2].isHighSurrogate())
    return position - 2;
  return position - 1;
}

qsizetype ResultsPane::next_character(qsizetype position) const {
  const QString& text = text_.text();
  if (position >= text.size()) return text.size();
  if (position + 1 < text.size() && text[position].isHighSurrogate() && text[position + 1].isLowSurrogate())
    return position + 2;
  return position + 1;
}

// The start of the next or previous word, as Ctrl+Right and Ctrl+Left go;
// a line break is a stop of its own.
qsizetype ResultsPane::word_boundary(qsizetype position, bool forward) const {
  const qsizetype line = text_.line_of(position);
  const qsizetype start = text_.line_start(line);
  const qsizetype end = text_.line_end(line);
  if (forward && position == end) return std::min(position + 1, text_.size());
  if (!forward && position == start) return std::max<qsizetype>(position - 1, 0);
  const qsizetype from = std::max(start, position - kContextReach);
  const qsizetype to = std::min(end, position + kContextReach);
  const QString window = text_.view(from, to - from).toString();
  QTextBoundaryFinder finder(QTextBoundaryFinder::Word, window);
  finder.setPosition(position - from);
  for (;;) {
    const qsizetype at = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    if (at < 0) return forward ? to : from;
    const bool word_start = finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem;
    if (word_start || (forward ? at == window.size() : at == 0)) return from + at;
  }
}

// The word a double click at the position selects, by the fields' rule: at
// a word's end it is that word, without the blank after it.
std::pair<qsizetype, qsizetype> ResultsPane::word_around(qsizetype position) const {
  const qsizetype line = text_.line_of(position);
  const qsizetype from = std::max(text_.line_start(line), position - kContextReach);
  const qsizetype to = std::min(text_.line_end(line), position + kContextReach);
  const auto [first, second] = word_at(text_.view(from, to - from), position - from);
  return {from + first, from + second};
}

// The word, or the line with its line break, that holds the position.
std::pair<qsizetype, qsizetype> ResultsPane::unit_around(qsizetype position) const {
  if (unit_ == Unit::Word) return word_around(position);
  if (unit_ == Unit::Line) {
    const qsizetype line = text_.line_of(position);
    return {text_.line_start(line), std::min(text_.line_end(line) + 1, text_.size())};
  }
  return {position, position};
}

// A drag after a double or triple click keeps the first word or line and
// extends the selection by whole words or lines, as in Qt's text views.
void ResultsPane::select_by_unit(qsizetype position) {
  if (unit_ == Unit::Character) {
    caret_ = position;
    return;
  }
  const auto [first, second] = first_unit_;
  const auto [start, end] = unit_around(position);
  if (position < first) {
    anchor_ = second;
    caret_ = start;
  } else if (position > second) {
    anchor_ = first;
    caret_ = end;
  } else {
    anchor_ = first;
    caret_ = second;
  }
}

void ResultsPane::move_caret(qsizetype position, bool select) {
  caret_ = std::clamp<qsizetype>(position, 0, text_.size());
  if (!select) anchor_ = caret_;
  history_.close();
  caret_moved();
  if (select) set_clipboard_selection();
}

// Up and Down go by rows and keep the x the caret had when the first of
// them was pressed.
void ResultsPane::move_by_rows(qsizetype rows, bool select) {
  const qreal x = wanted_x_ >= 0 ? wanted_x_ : x_of(caret_);
  const Place from = place_of(caret_);
  const Place to = step(from, rows);
  qsizetype position;
  if (!(to < from) && !(from < to))
    position = rows < 0 ? 0 : text_.size();
  else
    position = position_in_row(to, x);
  move_caret(position, select);
  wanted_x_ = x;
}

void ResultsPane::delete_selection() {
  const qsizetype start = std::min(caret_, anchor_);
  edit_as_user(start, std::abs(caret_ - anchor_), QString(), false);
}

void ResultsPane::insert_typed(const QString& text) {
  const qsizetype start = std::min(caret_, anchor_);
  edit_as_user(start, std::abs(caret_ - anchor_), text, caret_ == anchor_);
}

bool ResultsPane::handle_standard_key(QKeyEvent* e) {
  const bool selection = caret_ != anchor_;
  const auto row_range = [&] {
    const Place place = place_of(caret_);
    return std::pair{place, rows_.row(place.line, place.row)};
  };
  const auto row_start = [&] { return row_range().second.start; };
  const auto row_end = [&] {
    const auto [place, range] = row_range();
    return range.end < text_.line_end(place.line) ? previous_character(range.end) : range.end;
  };
  const auto page = [&](int direction, bool select) {
    scroll_to(step(top_, direction * qsizetype(page_rows())));
    move_by_rows(direction * qsizetype(page_rows()), select);
  };
  // A character deleted alone joins the Backspaces or Deletes before it.
  const auto delete_to = [&](qsizetype position, bool one_character) {
    if (selection) return delete_selection();
    const qsizetype start = std::min(caret_, position);
    edit_as_user(start, std::abs(caret_ - position), QString(), one_character);
  };
  if (e->matches(QKeySequence::MoveToNextChar))
    move_caret(selection ? std::max(caret_, anchor_) : next_character(caret_), false);
  else if (e->matches(QKeySequence::MoveToPreviousChar))
    move_caret(selection ? std::min(caret_, anchor_) : previous_character(caret_), false);
  else if (e->matches(QKeySequence::SelectNextChar)) move_caret(next_character(caret_), true);
  else if (e->matches(QKeySequence::SelectPreviousChar)) move_caret(previous_character(caret_), true);
  else if (e->matches(QKeySequence::MoveToNextWord)) move_caret(word_boundary(caret_, true), false);
  else if (e->matches(QKeySequence::MoveToPreviousWord)) move_caret(word_boundary(caret_, false), false);
  else if (e->matches(QKeySequence::SelectNextWord)) move_caret(word_boundary(caret_, true), true);
  else if (e->matches(QKeySequence::SelectPreviousWord)) move_caret(word_boundary(caret_, false), true);
  else if (e->matches(QKeySequence::MoveToNextLine)) move_by_rows(1, false);
  else if (e->matches(QKeySequence::MoveToPreviousLine)) move_by_rows(-1, false);
  else if (e->matches(QKeySequence::SelectNextLine)) move_by_rows(1, true);
  else if (e->matches(QKeySequence::SelectPreviousLine)) move_by_rows(-1, true);
  else if (e->matches(QKeySequence::MoveToNextPage)) page(1, false);
  else if (e->matches(QKeySequence::MoveToPreviousPage)) page(-1, false);
  else if (e->matches(QKeySequence::SelectNextPage)) page(1, true);
  else if (e->matches(QKeySequence::SelectPreviousPage)) page(-1, true);
  else if (e->matches(QKeySequence::MoveToStartOfLine)) move_caret(row_start(), false);
  else if (e->matches(QKeySequence::MoveToEndOfLine)) move_caret(row_end(), false);
  else if (e->matches(QKeySequence::SelectStartOfLine)) move_caret(row_start(), true);
  else if (e->matches(QKeySequence::SelectEndOfLine)) move_caret(row_end(), true);
  else if (e->matches(QKeySequence::MoveToStartOfDocument)) move_caret(0, false);
  else if (e->matches(QKeySequence::MoveToEndOfDocument)) move_caret(text_.size(), false);
  else if (e->matches(QKeySequence::SelectStartOfDocument)) move_caret(0, true);
  else if (e->matches(QKeySequence::SelectEndOfDocument)) move_caret(text_.size(), true);
  else if (e->matches(QKeySequence::SelectAll)) select_all();
  else if (e->matches(QKeySequence::Undo)) undo();
  else if (e->matches(QKeySequence::Redo)) redo();
  else if (e->matches(QKeySequence::Cut)) cut();
  else if (e->matches(QKeySequence::Copy)) copy();
  else if (e->matches(QKeySequence::Paste)) paste();
  else if (e->matches(QKeySequence::Delete)) delete_to(next_character(caret_), true);
  else if (e->matches(QKeySequence::DeleteEndOfWord)) delete_to(word_boundary(caret_, true), false);
  else if (e->matches(QKeySequence::DeleteStartOfWord)) delete_to(word_boundary(caret_, false), false);
  else if (e->matches(QKeySequence::InsertParagraphSeparator) || e->matches(QKeySequence::InsertLineSeparator))
    insert_typed(QStringLiteral("\n"));
  else if (e->key() == Qt::Key_Backspace && !(e->modifiers() & ~Qt::ShiftModifier))
    delete_to(previous_character(caret_), true);
  else
    return false;
  return true;
}

void ResultsPane::keyPressEvent(QKeyEvent* event) {
  if (handle_standard_key(event)) return;
  const QString text = typed_text(event);
  if (text.isEmpty()) {
    event->ignore();
    return;
  }
  insert_typed(text);
}

// Editing keys and typed text belong to the pane, not to a shortcut of the window.
bool ResultsPane::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (is_editing_key(key) || !typed_text(key).isEmpty()) {
      key->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

// ---- clipboard ----

void ResultsPane::copy() const {
  if (caret_ != anchor_) QGuiApplication::clipboard()->setText(selected_text());
}

void ResultsPane::cut() {
  if (caret_ == anchor_) return;
  copy();
  delete_selection();
}

void ResultsPane::paste() {
  const QString text = QGuiApplication::clipboard()->text();
  if (!text.isEmpty()) replace_as_user(std::min(caret_, anchor_), std::abs(caret_ - anchor_), text);
}

// X11's selection: what is selected can be pasted with the middle button.
// The pane offers it once, when a selection starts, and the text is read
// only when someone asks for it.
void ResultsPane::set_clipboard_selection() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->supportsSelection() || caret_ == anchor_) return;
  offered_start_ = std::min(caret_, anchor_);
  offered_end_ = std::max(caret_, anchor_);
  if (offered_ && !offered_->is_kept()) return;
  offered_ = new OfferedText(this, [this] {
    return text_.view(offered_start_, offered_end_ - offered_start_).toString();
  });
  clipboard->setMimeData(offered_, QClipboard::Selection);
}

// ---- mouse ----

void ResultsPane::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const qsizetype at = position_at(event->position());
  if (event->button() == Qt::LeftButton) {
    might_drag_ = false;
    selecting_ = true;
    drag_point_ = point;
    if (triple_click_.isActive() &&
        (point - triple_click_point_).manhattanLength() < QApplication::startDragDistance()) {
      triple_click_.stop();
      unit_ = Unit::Line;
      first_unit_ = unit_around(at);
      set_caret(first_unit_.second, first_unit_.first);
      return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (!shift && caret_ != anchor_ && at >= std::min(caret_, anchor_) && at < std::max(caret_, anchor_)) {
      // A press in the selection may start dragging it; a release puts the caret there.
      selecting_ = false;
      might_drag_ = true;
      press_point_ = point;
      return;
    }
    unit_ = Unit::Character;
    caret_ = at;
    if (!shift) anchor_ = at;
    history_.close();
    caret_moved();
  } else if (event->button() == Qt::MiddleButton) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection()) return;
    const QString text = clipboard->text(QClipboard::Selection);
    set_caret(at);
    if (!text.isEmpty()) replace_as_user(at, 0, text);
  }
}

void ResultsPane::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  if (might_drag_) {
    if ((event->position().toPoint() - press_point_).manhattanLength() >= QApplication::startDragDistance()) {
      might_drag_ = false;
      start_drag();
    }
    return;
  }
  if (!selecting_) return;
  drag_point_ = event->position().toPoint();
  const bool outside = drag_point_.y() < 0 || drag_point_.y() > viewport()->height();
  if (outside && !auto_scroll_.isActive()) auto_scroll_.start(50, this);
  if (!outside) auto_scroll_.stop();
  const int y = std::clamp(drag_point_.y(), 0, viewport()->height() - 1);
  select_by_unit(position_at(QPointF(drag_point_.x(), y)));
  caret_moved();
}

void ResultsPane::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (might_drag_) {
    might_drag_ = false;
    set_caret(position_at(event->position()));
    return;
  }
  selecting_ = false;
  auto_scroll_.stop();
  set_clipboard_selection();
}

void ResultsPane::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint point = event->position().toPoint();
  unit_ = Unit::Word;
  first_unit_ = unit_around(position_at(event->position()));
  set_caret(first_unit_.second, first_unit_.first);
  might_drag_ = false;
  selecting_ = true;
  triple_click_point_ = point;
  triple_click_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
  set_clipboard_selection();
}

// ---- drag and drop ----

// The selection dragged elsewhere leaves the pane when it is moved; a drop
// into the pane itself has moved it already.
void ResultsPane::start_drag() {
  const qsizetype start = std::min(caret_, anchor_);
  const qsizetype end = std::max(caret_, anchor_);
  auto* data = new QMimeData;
  data->setText(selected_text());
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
  const QObject* target = drag->target();
  if (action == Qt::MoveAction && target != this && target != viewport()) replace_as_user(start, end - start, {});
}

void ResultsPane::drop_caret_at(QPointF point) {
  drop_caret_ = point.x() < 0 ? -1 : position_at(point);
  viewport()->update();
}

void ResultsPane::dragEnterEvent(QDragEnterEvent* event) {
  if (!event->mimeData()->hasText()) return event->ignore();
  event->acceptProposedAction();
  drop_caret_at(event->position());
}

void ResultsPane::dragMoveEvent(QDragMoveEvent* event) {
  if (!event->mimeData()->hasText()) return event->ignore();
  event->acceptProposedAction();
  drop_caret_at(event->position());
}

void ResultsPane::dragLeaveEvent(QDragLeaveEvent*) { drop_caret_at(QPointF(-1, -1)); }

// Text dragged within the pane moves, or is copied with Ctrl; text from
// elsewhere goes in where it is dropped.
void ResultsPane::dropEvent(QDropEvent* event) {
  drop_caret_at(QPointF(-1, -1));
  if (!event->mimeData()->hasText()) return event->ignore();
  const qsizetype at = position_at(event->position());
  const bool from_here = event->source() == this || event->source() == viewport();
  if (from_here)
    event->setDropAction(event->modifiers() & Qt::ControlModifier ? Qt::CopyAction : Qt::MoveAction);
  else
    event->setDropAction(event->proposedAction());
  event->accept();
  const qsizetype start = std::min(caret_, anchor_);
  const qsizetype end = std::max(caret_, anchor_);
  if (from_here && event->dropAction() == Qt::MoveAction) {
    if (at < start || at > end) move_text(start, end, at);
    return;
  }
  replace_as_user(at, 0, event->mimeData()->text());
  setFocus(Qt::MouseFocusReason);
}

// One edit, undone in one step: the text from `start` to `end` goes to `to`,
// the caret after it.
void ResultsPane::move_text(qsizetype start, qsizetype end, qsizetype to) {
  const QString moved = text_.view(start, end - start).toString();
  if (to > end) {
    replace_as_user(start, to - start, text_.view(end, to - end).toString() + moved);
  } else {
    replace_as_user(to, end - to, moved + text_.view(to, start - to).toString());
    caret_ = anchor_ = to + moved.size();
    caret_moved();
  }
}

// ---- context menu ----

QMenu* ResultsPane::createStandardContextMenu() {
  auto* menu = new QMenu(this);
  const bool selection = caret_ != anchor_;
  const auto add = [&](const char* text, QKeySequence::StandardKey key, bool enabled, auto slot) {
    QString label = QCoreApplication::translate("QWidgetTextControl", text);
    const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
    if (!shortcut.isEmpty()) label += u'\t' + shortcut;
    QAction* action = menu->addAction(label, this, slot);
    action->setEnabled(enabled);
    return action;
  };
  add("&Undo", QKeySequence::Undo, is_undo_available(), [this] { undo(); });
  add("&Redo", QKeySequence::Redo, is_redo_available(), [this] { redo(); });
  menu->addSeparator();
  add("Cu&t", QKeySequence::Cut, selection, [this] { cut(); });
  add("&Copy", QKeySequence::Copy, selection, [this] { copy(); });
  add("&Paste", QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(), [this] { paste(); });
  add("Delete", QKeySequence::UnknownKey, selection, [this] { delete_selection(); });
  menu->addSeparator();
  add("Select All", QKeySequence::SelectAll, !text_.isEmpty(), [this] { select_all(); });
  return menu;
}

void ResultsPane::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

// ---- input methods ----

void ResultsPane::inputMethodEvent(QInputMethodEvent* event) {
  const qsizetype start = std::min(caret_, anchor_);
  qsizetype from = start;
  qsizetype length = std::abs(caret_ - anchor_);
  if (event->replacementLength() > 0) {
    from = std::clamp<qsizetype>(caret_ + event->replacementStart(), 0, text_.size());
    length = std::min<qsizetype>(event->replacementLength(), text_.size() - from);
  }
  if (!event->commitString().isEmpty() || event->replacementLength() > 0)
    replace_as_user(from, length, event->commitString());
  preedit_ = event->preeditString();
  preedit_attributes_ = event->attributes();
  viewport()->update();
  event->accept();
}

// The text around the caret reaches at most kContextReach characters each
// way within its line, and a selection longer than that is not offered; the
// text before and after the caret reaches as far across lines. A window's
// edge never splits a surrogate pair.
QVariant ResultsPane::inputMethodQuery(Qt::InputMethodQuery query) const {
  auto* self = const_cast<ResultsPane*>(this);
  const QString& all = text_.text();
  const auto inside_pair = [&](qsizetype at) { return at > 0 && at < all.size() && all[at].isLowSurrogate(); };
  const auto window_start = [&](qsizetype at) { return inside_pair(at) ? at + 1 : at; };
  const auto window_end = [&](qsizetype at) { return inside_pair(at) ? at - 1 : at; };
  const auto window = [&](qsizetype start, qsizetype end) { return text_.view(start, end - start).toString(); };
  const qsizetype line = text_.line_of(caret_);
  const qsizetype from =
      window_start(std::max(text_.line_start(line), std::min(caret_, anchor_) - kContextReach));
  const qsizetype to = window_end(std::min(text_.line_end(line), std::max(caret_, anchor_) + kContextReach));
  const auto in_widget = [&](qsizetype position) {
    return QRectF(self->rect_of(position).translated(viewport()->pos()));
  };
  switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImReadOnly: return false;
    case Qt::ImCursorRectangle: return in_widget(caret_);
    case Qt::ImAnchorRectangle: return in_widget(anchor_);
    case Qt::ImFont: return font();
    case Qt::ImCursorPosition: return int(caret_ - from);
    case Qt::ImAnchorPosition: return int(std::clamp(anchor_, from, to) - from);
    case Qt::ImAbsolutePosition: return qlonglong(caret_);
    case Qt::ImSurroundingText: return window(from, to);
    case Qt::ImTextBeforeCursor: return window(window_start(std::max<qsizetype>(0, caret_ - kContextReach)), caret_);
    case Qt::ImTextAfterCursor: return window(caret_, window_end(std::min(text_.size(), caret_ + kContextReach)));
    case Qt::ImCurrentSelection:
      return std::abs(caret_ - anchor_) <= kContextReach ? selected_text() : QString();
    case Qt::ImMaximumTextLength: return QVariant();
    case Qt::ImHints: return int(inputMethodHints() | Qt::ImhMultiLine);
    default: return QAbstractScrollArea::inputMethodQuery(query);
  }
}

}  // namespace fuli
