// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit_box.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "editor_accessibility.h"
#include "unit_list_popup.h"

namespace fuli {

UnitBox::UnitBox(const QStringList& items, QWidget* parent)
    : QWidget(parent), items_(items), editor_(new LineEditor(this)) {
  install_editor_accessibility();
  setFocusPolicy(Qt::WheelFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed, QSizePolicy::ComboBox));
  editor_->setFrame(false);
  // Focusing the editor focuses the box, which passes its own focus events on to the editor.
  editor_->setFocusProxy(this);
  editor_->setAttribute(Qt::WA_MacShowFocusRect, false);
  place_editor();
  // Starts on the first item; with no items the index is -1 and the text is empty.
  setCurrentIndex(0);
}

void UnitBox::setCurrentIndex(int index) {
  // Any index out of range clears the selection to -1 and empties the text.
  current_ = index >= 0 && index < count() ? index : -1;
  const QString text = current_ >= 0 ? items_[current_] : QString();
  // An unchanged text is not set again.
  if (editor_->text() != text) editor_->setText(text);
}

void UnitBox::showPopup() {
  // The popup is made on first use and kept; a pick in it calls setCurrentIndex.
  if (!popup_) {
    popup_ = new UnitListPopup(this);
    connect(popup_, &UnitListPopup::picked, this, &UnitBox::setCurrentIndex);
  }
  popup_->show_items(items_, current_);
  update();
}

void UnitBox::hidePopup() {
  if (popup_) popup_->close();
  update();
}

// As QComboBox's inline completion: when the whole text, the typed
// character in it, begins an item (letter case ignored), the box takes that
// item's text and selects the added rest, so that the next key types over
// it. The completion only adds; what the user did not select stays.
void UnitBox::complete() {
  // Nothing is completed while any text is selected.
  if (editor_->hasSelectedText()) return;
  const qsizetype size = editor_->textLength();
  // A text longer than every item completes to none: no copy of it.
  qsizetype longest = 0;
  for (const QString& item : items_) longest = std::max(longest, item.size());
  // This test comes before the text is copied out of the editor.
  if (size > longest) return;
  const QString typed = editor_->text();
  for (int i = 0; i < count(); ++i) {
    const QString& item = items_[i];
    // Items are tried in list order and the first match wins; an exact match selects its item
    // without changing the text.
    if (!item.startsWith(typed, Qt::CaseInsensitive)) continue;
    current_ = i;
    if (item != typed) {
      editor_->replace(0, size, item);
      // A negative length selects backwards: items "Year", typed "y", gives the text "Year" with 1
      // to 4 selected and the caret after the "y".
      editor_->setSelection(item.size(), size - item.size());
    }
    return;
  }
}

void UnitBox::step(int delta) {
  const int next = current_ + delta;
  // Stepping stops at either end; from -1, only a step forward moves, to item 0.
  if (next >= 0 && next < count() && next != current_) setCurrentIndex(next);
}

void UnitBox::keyPressEvent(QKeyEvent* event) {
  // Shift and the keypad flag are ignored, so capitals and keypad digits still type.
  const auto mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  const QString typed = event->text();
  // A printable character goes to the editor, and completion follows only if the editor took the
  // key.
  if (mods == Qt::NoModifier && typed.size() == 1 && typed[0].isPrint()) {
    forward(event);
    if (event->isAccepted()) complete();
    return;
  }
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
      // Ctrl+Up and Ctrl+Down go to the editor instead of stepping.
      if (ctrl && event->key() == Qt::Key_Up) break;
      step(-1);
      return;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
      // Alt+Down opens the list, like F4 pressed alone.
      if (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
        showPopup();
        return;
      }
      if (ctrl && event->key() == Qt::Key_Down) break;
      step(1);
      return;
    case Qt::Key_F4:
      if (event->modifiers() != Qt::NoModifier) break;
      showPopup();
      return;
    default:
      break;
  }
  forward(event);
}

// event() is public in QObject, so the cast lets the box hand any event straight to the editor.
void UnitBox::forward(QEvent* event) { static_cast<QObject*>(editor_)->event(event); }

bool UnitBox::event(QEvent* event) {
  // The editor decides which keys it keeps before window shortcuts can take them; the box reports
  // the event as handled.
  if (event->type() == QEvent::ShortcutOverride) {
    forward(event);
    return true;
  }
  return QWidget::event(event);
}

void UnitBox::inputMethodEvent(QInputMethodEvent* event) { forward(event); }

QVariant UnitBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  return inputMethodQuery(query, {});
}

// The edit part answers, in its own coordinates.
QVariant UnitBox::inputMethodQuery(Qt::InputMethodQuery query, const QVariant& argument) const {
  // A point argument is moved into the editor's coordinates, and cursor and anchor rectangles are
  // moved back into the box's.
  const QVariant point = argument.canConvert<QPointF>()
                             ? QVariant(argument.toPointF() - QPointF(editor_->pos()))
                             : argument;
  const QVariant answer = editor_->inputMethodQuery(query, point);
  if (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle)
    return answer.toRectF().translated(editor_->pos());
  return answer;
}

void UnitBox::focusInEvent(QFocusEvent* event) {
  // The editor has no focus of its own, so it is told; update repaints the box's frame for the new
  // state.
  forward(event);
  update();
}

void UnitBox::focusOutEvent(QFocusEvent* event) {
  forward(event);
  update();
}

void UnitBox::mousePressEvent(QMouseEvent* event) {
  QStyleOptionComboBox option;
  init_style_option(&option);
  // Only a left press on the arrow opens the list; any other press gets the default handling.
  if (event->button() == Qt::LeftButton &&
      style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, event->position().toPoint(),
                                     this) == QStyle::SC_ComboBoxArrow) {
    showPopup();
    return;
  }
  QWidget::mousePressEvent(event);
}

// As QComboBox: the wheel steps through the items where the style allows it.
void UnitBox::wheelEvent(QWheelEvent* event) {
  QStyleOptionComboBox option;
  init_style_option(&option);
  if (!style()->styleHint(QStyle::SH_ComboBox_AllowWheelScrolling, &option, this) ||
      (popup_ && popup_->isVisible())) {
    event->ignore();
    return;
  }
  const int delta = event->angleDelta().y();
  // Whatever its size, one wheel event moves one item: turned up toward earlier items, down toward
  // later ones.
  if (delta != 0) step(delta > 0 ? -1 : 1);
  event->accept();
}

void UnitBox::init_style_option(QStyleOptionComboBox* option) const {
  option->initFrom(this);
  option->editable = true;
  option->frame = true;
  option->subControls = QStyle::SC_All;
  // While the list is open the arrow is drawn pressed.
  if (popup_ && popup_->isVisible()) {
    option->activeSubControls = QStyle::SC_ComboBoxArrow;
    option->state |= QStyle::State_Sunken | QStyle::State_On;
  }
}

void UnitBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox option;
  init_style_option(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
}

void UnitBox::place_editor() {
  QStyleOptionComboBox option;
  init_style_option(&option);
  // Called again on resize and on style and font changes, so the editor always covers the style's
  // edit field.
  editor_->setGeometry(
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this));
}

void UnitBox::resizeEvent(QResizeEvent* event) {
  place_editor();
  QWidget::resizeEvent(event);
}

void UnitBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
    place_editor();
    // updateGeometry is needed because sizeHint depends on the font and the style.
    updateGeometry();
  }
  QWidget::changeEvent(event);
}

// As QComboBox sizes a box whose width follows its items.
QSize UnitBox::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  // With no items the width is that of seven 'x'; otherwise it is the widest item's bounding box.
  int width = items_.isEmpty() ? 7 * metrics.horizontalAdvance(u'x') : 0;
  for (const QString& item : items_) width = std::max(width, metrics.boundingRect(item).width());
  QStyleOptionComboBox option;
  init_style_option(&option);
  // The content height is the font height, at least 14, plus 2, before the style adds its frame
  // and arrow.
  return style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                   QSize(width, std::max(metrics.height(), 14) + 2), this);
}

// The box never asks to be smaller than its preferred size.
QSize UnitBox::minimumSizeHint() const { return sizeHint(); }

}  // namespace fuli
