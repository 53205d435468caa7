// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's keys, input methods, focus, mouse, context menu and drag and
// drop: Qt's events turned into the text engine's commands and edits.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>
#include <algorithm>

#include "fuli/text/accessible_text.h"
#include "fuli/text/boundaries.h"
#include "key_chord.h"
#include "line_editor.h"
#include "pane_strings.h"

namespace fuli {
namespace {

// What QLineEdit tells an input method of its length by default.
constexpr int kQLineEditMaxLength = 32767;

// Ctrl+U, QLineEdit's key under X11 (QKeySequence::DeleteCompleteLine):
// the whole text is cut.
bool cuts_whole_text(const QKeyEvent& event) {
  return event.key() == Qt::Key_U && (event.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// The engine's command for a key, but for the moves by rows and pages and
// the line break, which a box of one line leaves to the window (the unit
// box steps through its items with Up and Down). Backspace with modifiers
// no standard key binds does what QLineEdit does with it: with Ctrl held
// (Ctrl+Shift+Backspace) it deletes to the word's start, otherwise
// (Alt+Backspace) a character.
std::optional<text::Command> field_command_of(const QKeyEvent& event) {
  using enum text::Command;
  std::optional<text::Command> command = command_of(event);
  if (!command && event.key() == Qt::Key_Backspace)
    command = event.modifiers() & Qt::ControlModifier ? DeleteStartOfWord : DeletePreviousChar;
  if (!command) return std::nullopt;
  switch (*command) {
    case MoveNextLine: case MovePreviousLine: case SelectNextLine: case SelectPreviousLine:
    case MoveNextPage: case MovePreviousPage: case SelectNextPage: case SelectPreviousPage:
    case InsertLineBreak:
      return std::nullopt;
    default:
      return command;
  }
}

// Typed text as QLineEdit takes it: no Ctrl chord types, and the engine's
// rule says which characters a key may type.
bool is_typed_text(const QKeyEvent& event) {
  const auto mods = event.modifiers();
  if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier))
    return false;
  return text::is_typeable(utf16_view(event.text()));
}

// The keys the editor takes before a window shortcut may: its commands and
// the keys that type, as QLineEdit claims them.
bool is_editing_key(const QKeyEvent& event) {
  if (field_command_of(event) || cuts_whole_text(event)) return true;
  const auto mods = event.modifiers() & ~Qt::KeypadModifier;
  return (mods == Qt::NoModifier || mods == Qt::ShiftModifier) && event.key() < Qt::Key_Escape;
}

// A context menu entry in QLineEdit's words, translated by Qt's catalogue.
QString menu_text(const char* text, QKeySequence::StandardKey key = QKeySequence::UnknownKey) {
  QString out = QCoreApplication::translate("QLineEdit", text);
  const QKeySequence sequence(key);
  if (!sequence.isEmpty() && QGuiApplication::styleHints()->showShortcutsInContextMenus())
    out += u'\t' + sequence.toString(QKeySequence::NativeText);
  return out;
}

}  // namespace

// --- Keys -------------------------------------------------------------------

bool LineEditor::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (is_editing_key(*key)) key->accept();
    return true;
  }
  return QWidget::event(event);
}

void LineEditor::keyPressEvent(QKeyEvent* event) {
  if (const std::optional<text::Command> command = field_command_of(*event)) {
    run_key(*event, *command);
  } else if (cuts_whole_text(*event)) {
    run(text::Command::SelectAll);
    run(text::Command::Cut);
  } else if (is_typed_text(*event)) {
    const QString typed = event->text();
    edit([&] { editor_.type(utf16_view(typed)); });
  } else {
    event->ignore();
    return;
  }
  copy_to_x11_selection();
  event->accept();
}

void LineEditor::run_key(const QKeyEvent& event, text::Command command) {
  paste_source_ = paste_source_of(event);
  run(command);
  paste_source_ = QClipboard::Clipboard;
}

// --- Input methods ------------------------------------------------------------

// A commit (with its replacement range) is the engine's, as QLineEdit takes
// it; pre-edit text replaces the selection first.
void LineEditor::inputMethodEvent(QInputMethodEvent* event) {
  edit([&] {
    if (!event->commitString().isEmpty() || event->replacementLength() > 0)
      editor_.commit_input(utf16_view(event->commitString()), event->replacementStart(),
                           event->replacementLength());
    else if (!event->preeditString().isEmpty())
      editor_.begin_composition();
  });
  preedit_ = event->preeditString();
  preedit_formats_.clear();
  preedit_cursor_ = preedit_.size();
  preedit_cursor_shown_ = true;
  for (const QInputMethodEvent::Attribute& a : event->attributes()) {
    if (a.type == QInputMethodEvent::Cursor) {
      preedit_cursor_ = std::clamp<qsizetype>(a.start, 0, preedit_.size());
      preedit_cursor_shown_ = a.length != 0;
    } else if (a.type == QInputMethodEvent::TextFormat) {
      const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
      if (format.isValid()) preedit_formats_.append({a.start, a.length, format});
    } else if (a.type == QInputMethodEvent::Selection && preedit_.isEmpty()) {
      setSelection(a.start, a.length);
    }
  }
  keep_caret_visible();
  update();
  updateMicroFocus();
}

QVariant LineEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
  return inputMethodQuery(query, {});
}

QVariant LineEditor::inputMethodQuery(Qt::InputMethodQuery query, const QVariant& argument) const {
  // The input method sees a bounded stretch around the caret.
  const qsizetype caret = cursorPosition();
  const qsizetype size = textLength();
  const qsizetype start = std::max<qsizetype>(0, caret - text::kAccessibleReach);
  const qsizetype end = std::min(size, caret + text::kAccessibleReach);
  const auto relative = [&](qsizetype pos) { return int(std::clamp(pos, start, end) - start); };
  // Some queries name a point: the position under it instead of the caret.
  const QPointF point = argument.toPointF();
  const qsizetype at = point.isNull() ? caret : positionAt(point.toPoint());
  switch (query) {
    case Qt::ImEnabled: return isEnabled();
    case Qt::ImReadOnly: return false;
    case Qt::ImCursorRectangle: return cursorRect();
    case Qt::ImAnchorRectangle: return position_rect(editor_.anchor());
    case Qt::ImFont: return font();
    case Qt::ImCursorPosition: return relative(at);
    case Qt::ImAbsolutePosition: return at;
    case Qt::ImAnchorPosition: return relative(editor_.anchor());
    case Qt::ImSurroundingText: return text(start, end);
    case Qt::ImTextBeforeCursor: return text(std::max<qsizetype>(0, at - text::kAccessibleReach), at);
    case Qt::ImTextAfterCursor: return text(at, std::min(size, at + text::kAccessibleReach));
    case Qt::ImCurrentSelection:
      return text(std::clamp(selectionStart(), start, end), std::clamp(selectionEnd(), start, end));
    case Qt::ImMaximumTextLength: return kQLineEditMaxLength;
    case Qt::ImHints: return int(inputMethodHints());
    default: return QWidget::inputMethodQuery(query);
  }
}

// --- Focus, mouse, menu, timers -------------------------------------------------

void LineEditor::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
       reason == Qt::ShortcutFocusReason) && !hasSelectedText())
    selectAll();
  restart_blink();
  QWidget::focusInEvent(event);
}

void LineEditor::focusOutEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) deselect();
  blink_.stop();
  caret_shown_ = false;
  update();
  QWidget::focusOutEvent(event);
}

void LineEditor::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) return;
  if (!preedit_.isEmpty()) QGuiApplication::inputMethod()->commit();
  const QPoint point = event->position().toPoint();
  const bool left = event->button() == Qt::LeftButton;
  const bool mark = event->modifiers() & Qt::ShiftModifier;
  if (left && triple_click_.isActive() &&
      (point - triple_click_point_).manhattanLength() < QGuiApplication::styleHints()->startDragDistance()) {
    selectAll();
    triple_click_.stop();
  } else if (left && !mark && in_selection(point)) {
    // A press on the selection may start a drag of it, as in QLineEdit.
    drag_press_point_ = point;
    drag_timer_.start(QGuiApplication::styleHints()->startDragTime(), this);
  } else {
    move_caret(positionAt(point), mark);
  }
  selecting_ = left && !drag_timer_.isActive();
}

// Dragging past an edge selects to the character under the pointer, out of
// view as it may be, and the view follows, as in QLineEdit.
void LineEditor::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPoint point = event->position().toPoint();
  if (drag_timer_.isActive()) {
    if ((point - drag_press_point_).manhattanLength() > QGuiApplication::styleHints()->startDragDistance())
      start_drag();
    return;
  }
  if (selecting_) move_caret(positionAt(point), true);
}

void LineEditor::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    selecting_ = false;
    if (drag_timer_.isActive()) {  // a click on the selection, no drag
      drag_timer_.stop();
      move_caret(positionAt(event->position().toPoint()), false);
      return;
    }
    // What the button leaves selected is offered, as in QLineEdit: a double
    // click's word by this release, so a drag back off it offers nothing.
    copy_to_x11_selection();
  } else if (event->button() == Qt::MiddleButton &&
             QGuiApplication::clipboard()->supportsSelection()) {
    deselect();
    insert(QGuiApplication::clipboard()->text(QClipboard::Selection));
  }
}

void LineEditor::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint point = event->position().toPoint();
  // The word of the whole text, as a word move in a field crosses it.
  const auto [first, end] = text::word_at(document().view(0, textLength()), positionAt(point));
  setSelection(first, end - first);
  // Qt hands a widget no press for a double click's second one: a drag
  // before the button comes up selects on from the word, as in QLineEdit.
  selecting_ = true;
  triple_click_point_ = point;
  triple_click_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
}

void LineEditor::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

QMenu* LineEditor::createStandardContextMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("qt_edit_menu"));
  const bool all_selected = selectionStart() == 0 && selectionEnd() == textLength();
  menu->addAction(menu_text("&Undo", QKeySequence::Undo), this, &LineEditor::undo)
      ->setEnabled(isUndoAvailable());
  menu->addAction(menu_text("&Redo", QKeySequence::Redo), this, &LineEditor::redo)
      ->setEnabled(isRedoAvailable());
  menu->addSeparator();
  menu->addAction(menu_text("Cu&t", QKeySequence::Cut), this, &LineEditor::cut)
      ->setEnabled(hasSelectedText());
  menu->addAction(menu_text("&Copy", QKeySequence::Copy), this, &LineEditor::copy)
      ->setEnabled(hasSelectedText());
  menu->addAction(menu_text("&Paste", QKeySequence::Paste), this, &LineEditor::paste)
      ->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
  menu->addAction(menu_text("Delete"), this, &LineEditor::del)->setEnabled(hasSelectedText());
  menu->addSeparator();
  menu->addAction(menu_text("Select All", QKeySequence::SelectAll), this, &LineEditor::selectAll)
      ->setEnabled(!document().empty() && !all_selected);
  return menu;
}

// --- Drag and drop -------------------------------------------------------------

bool LineEditor::in_selection(QPoint point) const {
  if (!hasSelectedText()) return false;
  const qsizetype on = position_at(point, QTextLine::CursorOnCharacter);
  return on >= selectionStart() && on < selectionEnd();
}

// The selection is offered to be moved or copied. A move into another
// widget takes it away here; a move within this editor is done by the drop.
void LineEditor::start_drag() {
  drag_timer_.stop();
  const qsizetype start = selectionStart();
  const qsizetype end = selectionEnd();
  auto* data = new QMimeData;
  data->setText(selectedText());
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
  if (action == Qt::MoveAction && drag->target() != this && selectionStart() == start &&
      selectionEnd() == end) {
    replace(start, end, {});
  }
}

void LineEditor::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void LineEditor::dragMoveEvent(QDragMoveEvent* event) {
  if (!event->mimeData()->hasText()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  drop_caret_ = positionAt(event->position().toPoint());
  update();
}

void LineEditor::dragLeaveEvent(QDragLeaveEvent*) {
  drop_caret_ = -1;
  update();
}

// The dropped text goes in at the drop point, as one undo step. Text from
// this editor is selected where it landed, as QLineEdit does.
void LineEditor::dropEvent(QDropEvent* event) {
  drop_caret_ = -1;
  update();
  if (!event->mimeData()->hasText()) {
    event->ignore();
    return;
  }
  const QString text = event->mimeData()->text();
  const qsizetype at = positionAt(event->position().toPoint());
  event->acceptProposedAction();
  const bool own = event->source() == this;
  if (own && event->dropAction() == Qt::MoveAction) {
    edit([&] { editor_.move_text(selectionStart(), selectionEnd(), at); });
    return;
  }
  move_caret(at, false);
  insert(text);
  if (own) setSelection(at, text.size());
}

void LineEditor::timerEvent(QTimerEvent* event) {
  if (event->timerId() == drag_timer_.timerId()) {
    start_drag();
  } else if (event->timerId() == blink_.timerId()) {
    caret_shown_ = !caret_shown_;
    update();
  } else if (event->timerId() == triple_click_.timerId()) {
    triple_click_.stop();
  }
}

}  // namespace fuli
