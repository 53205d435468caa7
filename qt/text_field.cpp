// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_field.h"

#include <QFocusEvent>

namespace fuli {

TextField::TextField(QWidget* parent) : LineEditor(parent) {}

void TextField::focusInEvent(QFocusEvent* event) {
  LineEditor::focusInEvent(event);
  const Qt::FocusReason reason = event->reason();
  // Any other reason, a mouse click among them, keeps the caret where the base class put it.
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
      reason == Qt::ShortcutFocusReason)
    selectAll();
}

}  // namespace fuli
