// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit_list_popup.h"

#include <QKeyEvent>
#include <QScreen>

namespace fuli {

// With Qt::Popup the list becomes a window of its own, though the box is still its parent. Mouse
// tracking lets mouseMoveEvent follow the pointer while no button is held.
UnitListPopup::UnitListPopup(QWidget* box) : QListWidget(box), box_(box) {
  setWindowFlags(Qt::Popup);
  setObjectName(QStringLiteral("UnitList"));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setMouseTracking(true);
}

void UnitListPopup::show_items(const QStringList& items, int current) {
  clear();
  addItems(items);
  setCurrentRow(current);
  // The height assumes every row is as tall as row 0. For example, 5 rows of 16 pixels with a
  // 1-pixel frame give 5*16 + 2 = 82 pixels.
  const int height = sizeHintForRow(0) * count() + 2 * frameWidth();
  QPoint at = box_->mapToGlobal(QPoint(0, box_->height()));
  if (const QScreen* screen = box_->screen()) {
    // When the list would pass the bottom of the screen's available area, it moves up so that its
    // bottom meets the box's top edge.
    if (at.y() + height > screen->availableGeometry().bottom())
      at.setY(box_->mapToGlobal(QPoint(0, 0)).y() - height);
  }
  setGeometry(QRect(at, QSize(box_->width(), height)));
  show();
  // The list takes the focus so that keys reach its keyPressEvent instead of the box.
  setFocus(Qt::PopupFocusReason);
}

void UnitListPopup::keyPressEvent(QKeyEvent* event) {
  const bool alt = event->modifiers() & Qt::AltModifier;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter with no current row closes the list without emitting picked.
      if (currentRow() >= 0) emit picked(currentRow());
      close();
      return;
    case Qt::Key_Escape:
    case Qt::Key_F4:
      close();
      return;
    case Qt::Key_Up:
    case Qt::Key_Down:
      // Alt+Up and Alt+Down close the list. Plain Up and Down fall through to QListWidget, which
      // moves the current row.
      if (alt) {
        close();
        return;
      }
      break;
    default:
      break;
  }
  QListWidget::keyPressEvent(event);
}

void UnitListPopup::mousePressEvent(QMouseEvent* event) {
  const QPoint global = event->globalPosition().toPoint();
  // A popup also receives presses made outside it, so the press's global position is mapped into
  // the list to tell the two cases apart.
  if (!rect().contains(mapFromGlobal(global))) {
    // A click on the box closes the list and does not open it again.
    if (box_->rect().contains(box_->mapFromGlobal(global))) setAttribute(Qt::WA_NoMouseReplay);
    close();
    return;
  }
  QListWidget::mousePressEvent(event);
}

void UnitListPopup::mouseMoveEvent(QMouseEvent* event) {
  // Hovering moves the current row, so a later Enter picks the row under the pointer.
  const QModelIndex under = indexAt(event->position().toPoint());
  if (under.isValid()) setCurrentIndex(under);
  QListWidget::mouseMoveEvent(event);
}

void UnitListPopup::mouseReleaseEvent(QMouseEvent* event) {
  const QModelIndex under = indexAt(event->position().toPoint());
  // Only a left-button release over a row picks it; any other release gets the default handling.
  if (event->button() == Qt::LeftButton && under.isValid()) {
    emit picked(under.row());
    close();
    return;
  }
  QListWidget::mouseReleaseEvent(event);
}

}  // namespace fuli
