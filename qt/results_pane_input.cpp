// SPDX-License-Identifier: GPL-3.0-or-later
// The pane's keys, mouse, drag and drop, clipboards, input methods and
// context menu: Qt's events turned into the text engine's commands.
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>
#include <algorithm>

#include "fuli/text/accessible_text.h"
#include "fuli/text/boundaries.h"
#include "fuli/text/input_context.h"
#include "key_chord.h"
#include "offered_text.h"
#include "pane_strings.h"
#include "results_pane.h"

namespace fuli {
namespace {

// Text a key types: what the engine takes as typeable, and not with Ctrl,
// Alt or Meta (those keys are commands; Alt with a letter belongs to the
// window's accelerators).
QString typed_text(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  const QString text = event.text();
  if (text.isEmpty() || !text::is_typeable(utf16_view(text))) return {};
  return text;
}

bool selects(text::Command command) {
  using enum text::Command;
  switch (command) {
    case SelectNextChar: case SelectPreviousChar: case SelectNextWord: case SelectPreviousWord:
    case SelectNextLine: case SelectPreviousLine: case SelectNextPage: case SelectPreviousPage:
    case SelectStartOfLine: case SelectEndOfLine: case SelectStartOfDocument: case SelectEndOfDocument:
    case SelectAll:
      return true;
    default:
      return false;
  }
}

int direction_of_page(text::Command command) {
  using enum text::Command;
  if (command == MoveNextPage || command == SelectNextPage) return 1;
  if (command == MovePreviousPage || command == SelectPreviousPage) return -1;
  return 0;
}

}  // namespace

// A page key brings the caret into view, scrolls the view by a page, or
// less at the text's ends (the last row goes no higher than the bottom of
// the view), and moves the caret as far, keeping its place in view as
// QPlainTextEdit does; when the view cannot scroll, the caret moves a page.
void ResultsPane::run(text::Command command, QClipboard::Mode paste_source) {
  paste_source_ = paste_source;
  editor_.set_page_rows(page_rows());
  if (const int direction = direction_of_page(command)) {
    ensure_caret_visible();
    const qsizetype top_before = row_index(top_);
    const Place last_top = rows_.step(rows_.place_of(document().size()), -(page_rows() - 1));
    const Place paged = rows_.step(top_, direction * qsizetype(page_rows()));
    scroll_to(direction > 0 && last_top < paged ? std::max(top_, last_top) : paged);
    if (const qsizetype scrolled = std::abs(row_index(top_) - top_before)) editor_.set_page_rows(scrolled);
  }
  editor_.run(command);
  paste_source_ = QClipboard::Clipboard;
  if (selects(command)) set_clipboard_selection();
}

// A key ends selecting by words or lines: a Shift+click after it extends by characters.
void ResultsPane::keyPressEvent(QKeyEvent* event) {
  unit_ = Unit::Character;
  if (const std::optional<text::Command> command = command_of(*event)) {
    run(*command, paste_source_of(*event));
    return;
  }
  const QString text = typed_text(*event);
  if (text.isEmpty()) {
    event->ignore();
    return;
  }
  editor_.type(utf16_view(text));
}

// Editing keys and typed text belong to the pane, not to a shortcut of the window.
bool ResultsPane::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (command_of(*key) || !typed_text(*key).isEmpty()) {
      key->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

// ---- X11's selection ----

// What is selected can be pasted with the middle button. The pane offers it
// once, when a selection starts, and the text is read only when someone
// asks for it.
void ResultsPane::set_clipboard_selection() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->supportsSelection() || !editor_.has_selection()) return;
  offered_start_ = editor_.selection_start();
  offered_end_ = editor_.selection_end();
  offered_elsewhere_.reset();
  if (offered_ && !offered_->is_kept()) return;
  offered_ = new OfferedText(this, [this] { return offered_text(); });
  // Another program taking the X11 selection lets go of a text kept elsewhere.
  connect(offered_, &QObject::destroyed, this, [this](QObject* gone) {
    if (offered_.isNull() || offered_.data() == gone) offered_elsewhere_.reset();
  });
  clipboard->setMimeData(offered_, QClipboard::Selection);
}

// ---- mouse ----

// The word (by the engine's one rule for every box), or the line with its
// line break, that holds the position.
std::pair<qsizetype, qsizetype> ResultsPane::unit_around(qsizetype position) const {
  if (unit_ == Unit::Word) return text::word_at(document(), position);
  if (unit_ == Unit::Line) {
    const qsizetype line = document().line_of(position);
    return {document().line_start(line), std::min(document().line_end(line) + 1, document().size())};
  }
  return {position, position};
}

// A drag after a double or triple click keeps the first word or line and
// extends the selection by whole words or lines, as in Qt's text views.
void ResultsPane::select_by_unit(qsizetype position) {
  if (unit_ == Unit::Character) return editor_.set_caret(position, anchor());
  const auto [first, second] = first_unit_;
  const auto [start, end] = unit_around(position);
  if (position < first) editor_.set_caret(start, second);
  else if (position > second) editor_.set_caret(end, first);
  else editor_.set_caret(second, first);
}

void ResultsPane::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::LeftButton) commit_composition();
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
      editor_.set_caret(first_unit_.second, first_unit_.first);
      return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (!shift && editor_.has_selection() && at >= editor_.selection_start() && at < editor_.selection_end()) {
      // A press in the selection may start dragging it; a release puts the caret there.
      selecting_ = false;
      might_drag_ = true;
      press_point_ = point;
      return;
    }
    // A Shift+click after a double or triple click extends by words or lines.
    if (shift && unit_ != Unit::Character) return select_by_unit(at);
    unit_ = Unit::Character;
    editor_.set_caret(at, shift ? anchor() : at);
  } else if (event->button() == Qt::MiddleButton) {
    unit_ = Unit::Character;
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
  select_by_unit(position_at(QPointF(drag_point_)));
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
  unit_ = Unit::Word;
  first_unit_ = unit_around(position_at(event->position()));
  editor_.set_caret(first_unit_.second, first_unit_.first);
  might_drag_ = false;
  selecting_ = true;
  triple_click_point_ = event->position().toPoint();
  triple_click_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
  set_clipboard_selection();
}

// ---- drag and drop ----

// The selection dragged elsewhere leaves the pane when it is moved; a drop
// into the pane itself has moved it already.
void ResultsPane::start_drag() {
  const qsizetype start = editor_.selection_start();
  const qsizetype end = editor_.selection_end();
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
  const qsizetype start = editor_.selection_start();
  const qsizetype end = editor_.selection_end();
  if (from_here && event->dropAction() == Qt::MoveAction) {
    // As QPlainTextEdit leaves a moved text: the caret after it, nothing selected.
    editor_.move_text(start, end, at);
    set_caret(caret());
    return;
  }
  replace_as_user(at, 0, event->mimeData()->text());
  setFocus(Qt::MouseFocusReason);
}

// ---- context menu ----

QMenu* ResultsPane::createStandardContextMenu() {
  auto* menu = new QMenu(this);
  const bool selection = editor_.has_selection();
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
  add("Delete", QKeySequence::UnknownKey, selection, [this] {
    replace_as_user(editor_.selection_start(), editor_.selection_end() - editor_.selection_start(), {});
  });
  menu->addSeparator();
  add("Select All", QKeySequence::SelectAll, !document().empty(), [this] { select_all(); });
  if (extend_menu_) extend_menu_(menu);
  return menu;
}

void ResultsPane::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

// ---- input methods ----

// A press elsewhere ends a composition where it stands, as in
// QPlainTextEdit: the input method is asked to commit it, and a pre-edit
// text it leaves is dropped, so no composition goes on at the new place.
void ResultsPane::commit_composition() {
  if (preedit_.isEmpty()) return;
  QGuiApplication::inputMethod()->commit();
  preedit_.clear();
  preedit_attributes_.clear();
  viewport()->update();
}

// A commit (with its replacement range) is the engine's; the first pre-edit
// text of a composition replaces the selection, as the fields do. A
// Selection attribute then selects within the text the input method was
// told of (it counts from that text's start), as QPlainTextEdit applies it.
void ResultsPane::inputMethodEvent(QInputMethodEvent* event) {
  unit_ = Unit::Character;
  const bool composition_starts = preedit_.isEmpty() && !event->preeditString().isEmpty();
  if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
    editor_.commit_input(with_plain_breaks(event->commitString()), event->replacementStart(),
                         event->replacementLength());
  } else if (composition_starts) {
    editor_.begin_composition();
  }
  for (const QInputMethodEvent::Attribute& a : event->attributes()) {
    if (a.type != QInputMethodEvent::Selection) continue;
    const qsizetype from = text::input_context(editor_).start + a.start;
    editor_.set_caret(from + a.length, from);
  }
  preedit_ = event->preeditString();
  preedit_attributes_ = event->attributes();
  viewport()->update();
  event->accept();
}

// The text around the caret reaches at most text::kAccessibleReach characters each
// way within its line, and a selection longer than that is not offered; the
// text before and after the caret reaches as far across lines. A window's
// edge never splits a surrogate pair.
QVariant ResultsPane::inputMethodQuery(Qt::InputMethodQuery query) const {
  auto* self = const_cast<ResultsPane*>(this);
  const text::Document& all = document();
  const qsizetype caret = this->caret();
  const auto inside_pair = [&](qsizetype at) {
    return at > 0 && at < all.size() && QChar::isLowSurrogate(all.at(at));
  };
  const auto window_start = [&](qsizetype at) { return inside_pair(at) ? at + 1 : at; };
  const auto window_end = [&](qsizetype at) { return inside_pair(at) ? at - 1 : at; };
  const text::TextSpan context = text::input_context(editor_);
  const qsizetype from = context.start;
  const qsizetype to = context.end;
  const auto in_widget = [&](qsizetype position) {
    return QRectF(self->rect_of(position).translated(viewport()->pos()));
  };
  switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImReadOnly: return false;
    case Qt::ImCursorRectangle: return in_widget(caret);
    case Qt::ImAnchorRectangle: return in_widget(anchor());
    case Qt::ImFont: return font();
    case Qt::ImCursorPosition: return int(caret - from);
    case Qt::ImAnchorPosition: return int(std::clamp(anchor(), from, to) - from);
    case Qt::ImAbsolutePosition: return qlonglong(caret);
    case Qt::ImSurroundingText: return text(from, to);
    case Qt::ImTextBeforeCursor: return text(window_start(std::max<qsizetype>(0, caret - text::kAccessibleReach)), caret);
    case Qt::ImTextAfterCursor: return text(caret, window_end(std::min<qsizetype>(all.size(), caret + text::kAccessibleReach)));
    case Qt::ImCurrentSelection:
      return editor_.selection_end() - editor_.selection_start() <= text::kAccessibleReach ? selected_text() : QString();
    case Qt::ImMaximumTextLength: return QVariant();
    case Qt::ImHints: return int(inputMethodHints() | Qt::ImhMultiLine);
    default: return QAbstractScrollArea::inputMethodQuery(query);
  }
}

}  // namespace fuli
