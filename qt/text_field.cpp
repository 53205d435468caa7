#include "text_field.h"

#include <QFocusEvent>
#include <limits>

namespace fuli {

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
  // The field takes any text; it is judged only when a command reads it.
  setMaxLength(std::numeric_limits<int>::max());
}

void TextField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
      reason == Qt::ShortcutFocusReason)
    selectAll();
}

}  // namespace fuli
