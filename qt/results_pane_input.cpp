// The pane's keys, mouse, clipboard, input methods and context menu.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "results_pane.h"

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

// The word, or the run of blanks, under the position.
void ResultsPane::select_word_at(qsizetype position) {
  const qsizetype line = text_.line_of(position);
  const qsizetype from = std::max(text_.line_start(line), position - kContextReach);
  const qsizetype to = std::min(text_.line_end(line), position + kContextReach);
  const QString window = text_.view(from, to - from).toString();
  QTextBoundaryFinder finder(QTextBoundaryFinder::Word, window);
  finder.setPosition(position - from);
  const bool at_start = finder.isAtBoundary() && (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem);
  const qsizetype start = at_start ? position - from : finder.toPreviousBoundary();
  finder.setPosition(position - from);
  const qsizetype end = finder.toNextBoundary();
  set_caret(end < 0 ? to : from + end, start < 0 ? from : from + start);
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
void ResultsPane::set_clipboard_selection() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard->supportsSelection() && caret_ != anchor_)
    clipboard->setText(selected_text(), QClipboard::Selection);
}

// ---- mouse ----

void ResultsPane::mousePressEvent(QMouseEvent* event) {
  const qsizetype at = position_at(event->position());
  if (event->button() == Qt::LeftButton) {
    selecting_ = true;
    drag_point_ = event->position().toPoint();
    caret_ = at;
    if (!(event->modifiers() & Qt::ShiftModifier)) anchor_ = at;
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
  if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
  drag_point_ = event->position().toPoint();
  const bool outside = drag_point_.y() < 0 || drag_point_.y() > viewport()->height();
  if (outside && !auto_scroll_.isActive()) auto_scroll_.start(50, this);
  if (!outside) auto_scroll_.stop();
  const int y = std::clamp(drag_point_.y(), 0, viewport()->height() - 1);
  caret_ = position_at(QPointF(drag_point_.x(), y));
  caret_moved();
}

void ResultsPane::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  selecting_ = false;
  auto_scroll_.stop();
  set_clipboard_selection();
}

void ResultsPane::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  select_word_at(position_at(event->position()));
  set_clipboard_selection();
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
// way within its line, and a selection longer than that is not offered.
QVariant ResultsPane::inputMethodQuery(Qt::InputMethodQuery query) const {
  auto* self = const_cast<ResultsPane*>(this);
  const qsizetype line = text_.line_of(caret_);
  const qsizetype from = std::max(text_.line_start(line), std::min(caret_, anchor_) - kContextReach);
  const qsizetype to = std::min(text_.line_end(line), std::max(caret_, anchor_) + kContextReach);
  switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: return QRectF(self->caret_rect().translated(viewport()->pos()));
    case Qt::ImFont: return font();
    case Qt::ImCursorPosition: return int(caret_ - from);
    case Qt::ImAnchorPosition: return int(std::clamp(anchor_, from, to) - from);
    case Qt::ImSurroundingText: return text_.view(from, to - from).toString();
    case Qt::ImCurrentSelection:
      return std::abs(caret_ - anchor_) <= kContextReach ? selected_text() : QString();
    case Qt::ImHints: return int(Qt::ImhMultiLine);
    default: return QAbstractScrollArea::inputMethodQuery(query);
  }
}

}  // namespace fuli
