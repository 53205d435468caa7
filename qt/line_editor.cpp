#include "line_editor.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLine>
#include <algorithm>

#include "editor_accessibility.h"
#include "fuli/text/boundaries.h"
#include "utf16_view.h"

namespace fuli {
namespace {

// QLineEdit's room between its contents rectangle and the text.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;
// The text an input method sees on each side of the caret.
constexpr qsizetype kSurroundingText = 1000;
// What QLineEdit tells an input method of its length by default.
constexpr int kQLineEditMaxLength = 32767;

// As QLineEdit shows its text: control characters and line or paragraph
// separators as blanks.
QString shown(QStringView piece) {
  QString out = piece.toString();
  for (QChar& c : out)
    if ((c.unicode() < 0x20 && c.unicode() != 0x09) || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator)
      c = u' ';
  return out;
}

// Typed text as QLineEdit takes it: no Ctrl chord types, and the engine's
// rule says which characters a key may type.
bool is_typed_text(const QKeyEvent& event) {
  const auto mods = event.modifiers();
  if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier))
    return false;
  return text::is_typeable(utf16_view(event.text()));
}

// The editing keys, as QLineEdit knows them; a window shortcut on one of
// them must not take it from the editor.
constexpr QKeySequence::StandardKey kEditingKeys[] = {
    QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll, QKeySequence::Copy,
    QKeySequence::Paste, QKeySequence::Cut, QKeySequence::DeleteEndOfLine,
    QKeySequence::MoveToStartOfLine, QKeySequence::MoveToStartOfBlock,
    QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfLine,
    QKeySequence::MoveToEndOfBlock, QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectStartOfLine, QKeySequence::SelectStartOfBlock,
    QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfLine,
    QKeySequence::SelectEndOfBlock, QKeySequence::SelectEndOfDocument,
    QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, QKeySequence::MoveToPreviousChar,
    QKeySequence::SelectPreviousChar, QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord, QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord, QKeySequence::Delete, QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteStartOfWord,
};

bool is_editing_key(const QKeyEvent& event) {
  for (QKeySequence::StandardKey key : kEditingKeys)
    if (event.matches(key)) return true;
  const auto mods = event.modifiers() & ~Qt::KeypadModifier;
  if (mods != Qt::NoModifier && mods != Qt::ShiftModifier) return false;
  switch (event.key()) {
    case Qt::Key_Delete: case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Backspace:
    case Qt::Key_Left: case Qt::Key_Right:
      return true;
    default:
      return event.key() < Qt::Key_Escape;
  }
}

// A context menu entry in QLineEdit's words, translated by Qt's catalogue.
QString menu_text(const char* text, QKeySequence::StandardKey key = QKeySequence::UnknownKey) {
  QString out = QCoreApplication::translate("QLineEdit", text);
  const QKeySequence sequence(key);
  if (!sequence.isEmpty() && QGuiApplication::styleHints()->showShortcutsInContextMenus())
    out += u'\t' + sequence.toString(QKeySequence::NativeText);
  return out;
}

// A copy of `text` with room to grow. An editor that shared its text with
// the caller would copy the whole of it at the next key press.
QString with_room(const QString& text) {
  QString out;
  out.reserve(text.size() + text.size() / 4 + 64);
  out.append(text);
  return out;
}

}  // namespace

LineEditor::LineEditor(QWidget* parent) : QWidget(parent) {
  install_editor_accessibility();
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAttribute(Qt::WA_MacShowFocusRect);
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
  setBackgroundRole(QPalette::Base);
  setCursor(Qt::IBeamCursor);
  setAcceptDrops(true);
}

void LineEditor::setText(const QString& text) {
  const QString old = text_;
  const qsizetype old_caret = caret_;
  const qsizetype old_anchor = anchor_;
  text_ = with_room(text);
  history_.clear();
  caret_ = anchor_ = text_.size();
  first_ = 0;
  notify_text_replaced(this, old, text_);
  caret_changed(old_caret, old_anchor);
}

QString LineEditor::selectedText() const {
  return text_.mid(selectionStart(), selectionEnd() - selectionStart());
}

void LineEditor::setCursorPosition(qsizetype position) { move_caret(position, false); }

void LineEditor::setSelection(qsizetype start, qsizetype length) {
  const qsizetype old_caret = caret_;
  const qsizetype old_anchor = anchor_;
  anchor_ = std::clamp<qsizetype>(start, 0, text_.size());
  caret_ = std::clamp<qsizetype>(start + length, 0, text_.size());
  history_.separate();
  caret_changed(old_caret, old_anchor);
}

void LineEditor::selectAll() { setSelection(0, text_.size()); }

void LineEditor::deselect() {
  if (hasSelectedText()) setSelection(caret_, 0);
}

void LineEditor::insert(const QString& text) {
  history_.separate();
  apply(EditKind::Other, selectionStart(), selectionEnd(), text);
  history_.separate();
}

void LineEditor::replace(qsizetype start, qsizetype end, const QString& text) {
  start = std::clamp<qsizetype>(start, 0, text_.size());
  end = std::clamp<qsizetype>(end, start, text_.size());
  history_.separate();
  apply(EditKind::Other, start, end, text);
  history_.separate();
}

void LineEditor::replace_elsewhere(qsizetype start, qsizetype end, const QString& text) {
  start = std::clamp<qsizetype>(start, 0, text_.size());
  end = std::clamp<qsizetype>(end, start, text_.size());
  // A position before the change stays; one after it, or where text is
  // inserted, moves with its characters; one in the replaced stretch goes
  // to the end of the new text.
  const auto kept = [&](qsizetype position) {
    if (position < start) return position;
    if (position >= end) return position - (end - start) + text.size();
    return start + text.size();
  };
  history_.separate();
  apply(EditKind::Other, start, end, text, kept(caret_), kept(anchor_));
  history_.separate();
}

// Backspace takes one code point, so that a combining mark typed last goes
// alone; Delete takes a whole character, as in QLineEdit.
void LineEditor::backspace() {
  if (hasSelectedText()) {
    apply(EditKind::Other, selectionStart(), selectionEnd(), {});
  } else if (caret_ > 0) {
    qsizetype start = caret_ - 1;
    if (start > 0 && text_[start].isLowSurrogate() && text_[start - 1].isHighSurrogate()) --start;
    apply(EditKind::Backspace, start, caret_, {});
  }
}

void LineEditor::del() {
  if (hasSelectedText())
    apply(EditKind::Other, selectionStart(), selectionEnd(), {});
  else if (caret_ < text_.size())
    apply(EditKind::Delete, caret_, text::next_grapheme(units(), caret_), {});
}

void LineEditor::home(bool mark) { move_caret(0, mark); }
void LineEditor::end(bool mark) { move_caret(text_.size(), mark); }
void LineEditor::cursorForward(bool mark) { move_caret(text::next_grapheme(units(), caret_), mark); }
void LineEditor::cursorBackward(bool mark) { move_caret(text::previous_grapheme(units(), caret_), mark); }
void LineEditor::cursorWordForward(bool mark) { move_caret(text::next_word(units(), caret_), mark); }
void LineEditor::cursorWordBackward(bool mark) { move_caret(text::previous_word(units(), caret_), mark); }

void LineEditor::undo() {
  const qsizetype old_caret = caret_;
  const qsizetype old_anchor = anchor_;
  const TextEdit* edit = history_.undo();
  if (!edit) return;
  swap_in(edit->position, edit->position + edit->inserted.size(), edit->removed);
  notify_text_change(this, edit->position, edit->inserted, edit->removed);
  caret_ = std::min(edit->caret_before, text_.size());
  anchor_ = std::min(edit->anchor_before, text_.size());
  caret_changed(old_caret, old_anchor);
}

void LineEditor::redo() {
  const qsizetype old_caret = caret_;
  const qsizetype old_anchor = anchor_;
  const TextEdit* edit = history_.redo();
  if (!edit) return;
  swap_in(edit->position, edit->position + edit->removed.size(), edit->inserted);
  notify_text_change(this, edit->position, edit->removed, edit->inserted);
  caret_ = anchor_ = edit->position + edit->inserted.size();
  caret_changed(old_caret, old_anchor);
}

void LineEditor::cut() {
  if (!hasSelectedText()) return;
  copy();
  del();
}

// The clipboards get copies of their own: a whole text shared with them
// would be copied at the next key press instead, when the editor changes it.
QString LineEditor::selection_copy() const {
  return QString(text_.constData() + selectionStart(), selectionEnd() - selectionStart());
}

void LineEditor::copy() const {
  if (hasSelectedText()) QGuiApplication::clipboard()->setText(selection_copy());
}

void LineEditor::paste() {
  const QString clip = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
  if (!clip.isEmpty() || hasSelectedText()) insert(clip);
}

void LineEditor::copy_to_x11_selection() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (hasSelectedText() && clipboard->supportsSelection())
    clipboard->setText(selection_copy(), QClipboard::Selection);
}

std::u16string_view LineEditor::units() const { return utf16_view(text_); }

void LineEditor::setFrame(bool frame) {
  frame_ = frame;
  update();
}

void LineEditor::apply(EditKind kind, qsizetype start, qsizetype end, const QString& inserted) {
  const qsizetype after = start + inserted.size();
  apply(kind, start, end, inserted, after, after);
}

void LineEditor::apply(EditKind kind, qsizetype start, qsizetype end, const QString& inserted,
                       qsizetype caret_after, qsizetype anchor_after) {
  if (start == end && inserted.isEmpty()) return;
  const qsizetype old_caret = caret_;
  const qsizetype old_anchor = anchor_;
  TextEdit edit{start, text_.mid(start, end - start), inserted, caret_, anchor_};
  swap_in(start, end, inserted);
  notify_text_change(this, start, edit.removed, inserted);
  history_.record(kind, std::move(edit));
  caret_ = caret_after;
  anchor_ = anchor_after;
  caret_changed(old_caret, old_anchor);
}

// The text is edited in place: a copy of 10 MB into fresh memory takes
// longer than a key press may. Room is grown by reallocation, which moves no
// characters, a quarter more at a time.
void LineEditor::swap_in(qsizetype start, qsizetype end, const QString& inserted) {
  if (start == 0 && end == text_.size()) {
    text_ = with_room(inserted);
    return;
  }
  const qsizetype size = text_.size() - (end - start) + inserted.size();
  if (text_.capacity() < size) text_.reserve(size + size / 4 + 64);
  if (end > start) text_.remove(start, end - start);
  if (start == text_.size()) text_.append(inserted);
  else if (!inserted.isEmpty()) text_.insert(start, inserted);
}

void LineEditor::move_caret(qsizetype position, bool mark) {
  const qsizetype old_caret = caret_;
  const qsizetype old_anchor = anchor_;
  caret_ = std::clamp<qsizetype>(position, 0, text_.size());
  if (!mark) anchor_ = caret_;
  if (caret_ != old_caret) history_.separate();
  caret_changed(old_caret, old_anchor);
}

void LineEditor::caret_changed(qsizetype old_caret, qsizetype old_anchor) {
  keep_caret_visible();
  restart_blink();
  update();
  updateMicroFocus();
  if (caret_ != old_caret) notify_caret(this, caret_);
  if (caret_ != old_caret || anchor_ != old_anchor)
    if (hasSelectedText() || old_caret != old_anchor)
      notify_selection(this, selectionStart(), selectionEnd());
}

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
  if (!handle_editing_key(event)) {
    event->ignore();
    return;
  }
  copy_to_x11_selection();
  event->accept();
}

bool LineEditor::handle_editing_key(QKeyEvent* e) {
  using K = QKeySequence;
  const auto is = [e](K::StandardKey key) { return e->matches(key); };
  if (is(K::Undo)) {
    undo();
  } else if (is(K::Redo)) {
    redo();
  } else if (is(K::SelectAll)) {
    selectAll();
  } else if (is(K::Copy)) {
    copy();
  } else if (is(K::Paste)) {
    paste();
  } else if (is(K::Cut)) {
    cut();
  } else if (is(K::DeleteEndOfLine)) {
    setSelection(caret_, text_.size() - caret_);
    copy();
    del();
  } else if (is(K::MoveToStartOfLine) || is(K::MoveToStartOfBlock) ||
             is(K::MoveToStartOfDocument)) {
    home(false);
  } else if (is(K::MoveToEndOfLine) || is(K::MoveToEndOfBlock) || is(K::MoveToEndOfDocument)) {
    end(false);
  } else if (is(K::SelectStartOfLine) || is(K::SelectStartOfBlock) ||
             is(K::SelectStartOfDocument)) {
    home(true);
  } else if (is(K::SelectEndOfLine) || is(K::SelectEndOfBlock) || is(K::SelectEndOfDocument)) {
    end(true);
  } else if (is(K::MoveToNextChar)) {
    if (hasSelectedText()) move_caret(selectionEnd(), false);
    else cursorForward(false);
  } else if (is(K::SelectNextChar)) {
    cursorForward(true);
  } else if (is(K::MoveToPreviousChar)) {
    if (hasSelectedText()) move_caret(selectionStart(), false);
    else cursorBackward(false);
  } else if (is(K::SelectPreviousChar)) {
    cursorBackward(true);
  } else if (is(K::MoveToNextWord)) {
    cursorWordForward(false);
  } else if (is(K::MoveToPreviousWord)) {
    cursorWordBackward(false);
  } else if (is(K::SelectNextWord)) {
    cursorWordForward(true);
  } else if (is(K::SelectPreviousWord)) {
    cursorWordBackward(true);
  } else if (is(K::Delete)) {
    del();
  } else if (is(K::DeleteEndOfWord) || is(K::DeleteStartOfWord)) {
    if (!hasSelectedText()) {
      if (is(K::DeleteEndOfWord)) cursorWordForward(true);
      else cursorWordBackward(true);
    }
    if (hasSelectedText()) del();
  } else if (e->key() == Qt::Key_Backspace &&
             !(e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
    backspace();
  } else if (is_typed_text(*e)) {
    apply(EditKind::Typing, selectionStart(), selectionEnd(), e->text());
  } else {
    return false;
  }
  return true;
}

// --- Input methods ------------------------------------------------------------

void LineEditor::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty() || event->replacementLength() > 0)
    commit_input(event->commitString(), event->replacementStart(), event->replacementLength());
  else if (!event->preeditString().isEmpty() && hasSelectedText())
    apply(EditKind::Other, selectionStart(), selectionEnd(), {});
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

// As QLineEdit takes a commit: the selection goes first, and the range to
// replace counts from where it began. The whole is one undo step: the
// stretch from the first to the last character either touches.
void LineEditor::commit_input(const QString& commit, qsizetype from, qsizetype length) {
  const qsizetype selection_start = selectionStart();
  const qsizetype selection_end = selectionEnd();
  const qsizetype selected = selection_end - selection_start;
  // The range in the text without the selection...
  const qsizetype first = std::clamp<qsizetype>(selection_start + from, 0, text_.size() - selected);
  const qsizetype last = std::clamp<qsizetype>(first + length, first, text_.size() - selected);
  // ...and the stretch of the text as it is that both ranges lie in.
  const qsizetype start = std::min(first, selection_start);
  const qsizetype end =
      std::max(last <= selection_start ? last : last + selected, selection_end);
  QString inserted = text_.mid(start, selection_start - start) +
                     text_.mid(selection_end, end - selection_end);
  inserted.replace(first - start, last - first, commit);
  const qsizetype caret = first + commit.size();
  history_.separate();
  apply(EditKind::Other, start, end, inserted, caret, caret);
  history_.separate();
}

QVariant LineEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
  return inputMethodQuery(query, {});
}

QVariant LineEditor::inputMethodQuery(Qt::InputMethodQuery query, const QVariant& argument) const {
  // The input method sees a bounded stretch around the caret.
  const qsizetype start = std::max<qsizetype>(0, caret_ - kSurroundingText);
  const qsizetype end = std::min(text_.size(), caret_ + kSurroundingText);
  const auto relative = [&](qsizetype pos) { return int(std::clamp(pos, start, end) - start); };
  // Some queries name a point: the position under it instead of the caret.
  const QPointF point = argument.toPointF();
  const qsizetype at = point.isNull() ? caret_ : positionAt(point.toPoint());
  switch (query) {
    case Qt::ImEnabled: return isEnabled();
    case Qt::ImReadOnly: return false;
    case Qt::ImCursorRectangle: return cursorRect();
    case Qt::ImAnchorRectangle: return position_rect(anchor_);
    case Qt::ImFont: return font();
    case Qt::ImCursorPosition: return relative(at);
    case Qt::ImAbsolutePosition: return at;
    case Qt::ImAnchorPosition: return relative(anchor_);
    case Qt::ImSurroundingText: return text_.mid(start, end - start);
    case Qt::ImTextBeforeCursor: {
      const qsizetype first = std::max<qsizetype>(0, at - kSurroundingText);
      return text_.mid(first, at - first);
    }
    case Qt::ImTextAfterCursor: return text_.mid(at, kSurroundingText);
    case Qt::ImCurrentSelection: {
      const qsizetype first = std::clamp(selectionStart(), start, end);
      return text_.mid(first, std::clamp(selectionEnd(), start, end) - first);
    }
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

// Dragging past an edge scrolls by one character per move, as QLineEdit does.
void LineEditor::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPoint point = event->position().toPoint();
  if (drag_timer_.isActive()) {
    if ((point - drag_press_point_).manhattanLength() > QGuiApplication::styleHints()->startDragDistance())
      start_drag();
    return;
  }
  if (!selecting_) return;
  const QRect line = line_rect();
  qsizetype position = positionAt(point);
  if (point.x() < line.left())
    position = text::previous_grapheme(units(), first_);
  else if (point.x() > line.right())
    position = text::next_grapheme(units(), positionAt(QPoint(line.right(), point.y())));
  move_caret(position, true);
}

void LineEditor::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    selecting_ = false;
    if (drag_timer_.isActive()) {  // a click on the selection, no drag
      drag_timer_.stop();
      move_caret(positionAt(event->position().toPoint()), false);
      return;
    }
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
  const auto [first, end] = text::word_at(units(), positionAt(point));
  setSelection(first, end - first);
  triple_click_point_ = point;
  triple_click_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
  copy_to_x11_selection();
}

void LineEditor::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

QMenu* LineEditor::createStandardContextMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("qt_edit_menu"));
  const bool all_selected = selectionStart() == 0 && selectionEnd() == text_.size();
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
      ->setEnabled(!text_.isEmpty() && !all_selected);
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
  data->setText(selection_copy());
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
  if (action == Qt::MoveAction && drag->target() != this && selectionStart() == start &&
      selectionEnd() == end) {
    history_.separate();
    apply(EditKind::Other, start, end, {});
    history_.separate();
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
    move_selection_to(at);
    return;
  }
  move_caret(at, false);
  insert(text);
  if (own) setSelection(at, text.size());
}

void LineEditor::move_selection_to(qsizetype at) {
  const qsizetype start = selectionStart();
  const qsizetype end = selectionEnd();
  if (at >= start && at <= end) return;
  const QString moved = selection_copy();
  // One edit over the stretch from the drop point to the far end of the
  // selection: the text between them and the moved text change places.
  const qsizetype first = std::min(at, start);
  const qsizetype last = std::max(at, end);
  const QString between = at < start ? text_.mid(at, start - at) : text_.mid(end, at - end);
  const qsizetype landed = at < start ? at : at - moved.size();
  history_.separate();
  apply(EditKind::Other, first, last, at < start ? moved + between : between + moved,
        landed + moved.size(), landed);
  history_.separate();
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

void LineEditor::restart_blink() {
  caret_shown_ = hasFocus();
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  if (caret_shown_ && flash >= 2) blink_.start(flash / 2, this);
  else blink_.stop();
}

void LineEditor::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    updateGeometry();
    keep_caret_visible();
  }
  update();
  QWidget::changeEvent(event);
}

void LineEditor::resizeEvent(QResizeEvent* event) {
  keep_caret_visible();
  QWidget::resizeEvent(event);
}

// --- The view -------------------------------------------------------------------

void LineEditor::init_style_option(QStyleOptionFrame* option) const {
  option->initFrom(this);
  option->rect = contentsRect();
  option->lineWidth = frame_ ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this) : 0;
  option->midLineWidth = 0;
  option->state |= QStyle::State_Sunken;
  option->features = QStyleOptionFrame::None;
}

// QLineEdit's size: room for 17 "x" and a line of the font.
QSize LineEditor::sizeHint() const {
  ensurePolished();
  const QFontMetrics metrics(font());
  const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  const int height = std::max(metrics.height(), std::max(14, icon - 2)) + 2 * kVerticalMargin;
  const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * kHorizontalMargin;
  QStyleOptionFrame option;
  init_style_option(&option);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize LineEditor::minimumSizeHint() const {
  ensurePolished();
  const QFontMetrics metrics = fontMetrics();
  const int height = metrics.height() + std::max(2 * kVerticalMargin, metrics.leading());
  const int width = metrics.maxWidth() + 2 * kHorizontalMargin;
  QStyleOptionFrame option;
  init_style_option(&option);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QRect LineEditor::line_rect() const {
  QStyleOptionFrame panel;
  init_style_option(&panel);
  const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  const int height = fontMetrics().height();
  return QRect(r.x() + kHorizontalMargin, r.y() + (r.height() - height + 1) / 2,
               r.width() - 2 * kHorizontalMargin, height);
}

// Every shown character is at least a pixel wide, but for combining marks
// and the like; the margin covers a few of those.
qsizetype LineEditor::stretch_length() const { return std::max(width(), 0) + 64; }

qsizetype LineEditor::preedit_at(qsizetype start, qsizetype end) const {
  return !preedit_.isEmpty() && caret_ >= start && caret_ <= end ? caret_ - start : -1;
}

void LineEditor::lay_out(QTextLayout& layout, qsizetype start, qsizetype end) const {
  // A high surrogate must not end the stretch without its pair.
  if (end < text_.size() && end > start && text_[end - 1].isHighSurrogate()) ++end;
  layout.setText(shown(QStringView(text_).mid(start, end - start)));
  layout.setFont(font());
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(layoutDirection());
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout.setTextOption(option);
  const qsizetype at = preedit_at(start, end);
  if (at >= 0) {
    layout.setPreeditArea(int(at), preedit_);
    QList<QTextLayout::FormatRange> formats = preedit_formats_;
    for (QTextLayout::FormatRange& range : formats) range.start += int(at);
    layout.setFormats(formats);
  }
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
}

qsizetype LineEditor::fit_before(qsizetype end, int width) const {
  const qsizetype from = std::max<qsizetype>(0, end - stretch_length());
  const qsizetype start = from == 0 ? 0 : text::previous_grapheme(units(), from + 1);
  QTextLayout layout;
  lay_out(layout, start, end);
  const QTextLine line = layout.lineAt(0);
  const qsizetype at = preedit_at(start, end);
  const qsizetype extra = at >= 0 ? preedit_.size() : 0;
  const qreal target = line.cursorToX(int(end - start + extra)) - width;
  if (target <= 0) return start;
  int index = line.xToCursor(target, QTextLine::CursorBetweenCharacters);
  if (line.cursorToX(index) < target) index = layout.nextCursorPosition(index);
  if (at >= 0 && index > at) index = int(std::max(at, index - extra));
  return start + index;
}

void LineEditor::keep_caret_visible() {
  const int width = line_rect().width() - 1;
  if (width <= 0) {
    first_ = caret_;
    return;
  }
  first_ = std::min(first_, text_.size());
  const qsizetype extra = preedit_.size();
  if (caret_ < first_) {
    first_ = caret_;
  } else if (caret_ - first_ > stretch_length()) {
    first_ = fit_before(caret_, width);
  } else {
    QTextLayout layout;
    lay_out(layout, first_, caret_);
    if (layout.lineAt(0).cursorToX(int(caret_ - first_ + extra)) > width)
      first_ = fit_before(caret_, width);
  }
  // No room left empty at the right while text is hidden at the left.
  if (first_ > 0 && text_.size() - first_ <= stretch_length()) {
    QTextLayout layout;
    lay_out(layout, first_, text_.size());
    const qsizetype at = preedit_at(first_, text_.size());
    const int end = int(text_.size() - first_ + (at >= 0 ? extra : 0));
    if (layout.lineAt(0).cursorToX(end) < width) first_ = fit_before(text_.size(), width);
  }
}

qsizetype LineEditor::positionAt(QPoint point) const {
  return position_at(point, QTextLine::CursorBetweenCharacters);
}

qsizetype LineEditor::position_at(QPoint point, QTextLine::CursorPosition rule) const {
  const qsizetype end = std::min(text_.size(), first_ + stretch_length());
  QTextLayout layout;
  lay_out(layout, first_, end);
  int index = layout.lineAt(0).xToCursor(point.x() - line_rect().x(), rule);
  const qsizetype at = preedit_at(first_, end);
  if (at >= 0 && index > at) index = int(std::max(at, index - preedit_.size()));
  return std::min(text_.size(), first_ + index);
}

QRect LineEditor::characterRect(qsizetype index) const {
  if (index < first_ || index >= text_.size() || index - first_ > stretch_length()) return {};
  const qsizetype next = text::next_grapheme(units(), index);
  QTextLayout layout;
  lay_out(layout, first_, next);
  const QTextLine line = layout.lineAt(0);
  const qsizetype at = preedit_at(first_, next);
  const int shift = at >= 0 && index >= caret_ ? int(preedit_.size()) : 0;
  const qreal left = line.cursorToX(int(index - first_) + shift);
  const qreal right = line.cursorToX(int(next - first_) + shift);
  const QRect box = line_rect();
  if (left > box.width()) return {};
  return QRect(box.x() + qRound(left), box.y(), std::max(1, qRound(right - left)), box.height());
}

QRect LineEditor::cursorRect() const { return position_rect(caret_); }

QRect LineEditor::position_rect(qsizetype position) const {
  const QRect box = line_rect();
  if (position < first_ || position - first_ > stretch_length())
    return QRect(box.topLeft(), QSize(1, box.height()));
  QTextLayout layout;
  lay_out(layout, first_, position);
  const qsizetype at = preedit_at(first_, position);
  // The preedit text stands at the caret: a position after it is shifted.
  qsizetype shift = 0;
  if (at >= 0) shift = position == caret_ ? preedit_cursor_in_use() : preedit_.size();
  const qreal x = layout.lineAt(0).cursorToX(int(position - first_ + shift));
  return QRect(box.x() + qRound(x), box.y(), 1, box.height());
}

void LineEditor::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame panel;
  init_style_option(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  painter.setClipRect(contents);

  const qsizetype end = std::min(text_.size(), first_ + stretch_length());
  QTextLayout layout;
  lay_out(layout, first_, end);
  const QTextLine line = layout.lineAt(0);
  const QRect box = line_rect();
  // The baseline stays where the widget's font puts it, whatever fallback
  // font a character needs.
  const QPointF origin(box.x(), box.y() - (line.ascent() - fontMetrics().ascent()));
  const QPalette pal = palette();
  painter.setPen(pal.text().color());

  QList<QTextLayout::FormatRange> selections;
  const qsizetype first = std::max(selectionStart(), first_);
  const qsizetype last = std::min(selectionEnd(), end);
  if (preedit_.isEmpty() && first < last) {
    QTextLayout::FormatRange range;
    range.start = int(first - first_);
    range.length = int(last - first);
    range.format.setBackground(pal.highlight());
    range.format.setForeground(pal.highlightedText());
    selections << range;
  }
  layout.draw(&painter, origin, selections, contents);

  const bool blinks_in_selection =
      style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &panel, this);
  const int caret_width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
  if (drop_caret_ >= first_ && drop_caret_ <= end)
    layout.drawCursor(&painter, origin, int(drop_caret_ - first_), caret_width);
  if (caret_shown_ && hasFocus() && (!hasSelectedText() || blinks_in_selection) &&
      (preedit_.isEmpty() || preedit_cursor_shown_) && caret_ >= first_ && caret_ <= end)
    layout.drawCursor(&painter, origin, int(caret_ - first_ + preedit_cursor_in_use()),
                      caret_width);
}

}  // namespace fuli
