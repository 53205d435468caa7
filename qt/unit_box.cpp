#include "unit_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <limits>

namespace fuli {

UnitBox::UnitBox(const QStringList& items, QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);  // completion is done here, by the rule above
  lineEdit()->setMaxLength(std::numeric_limits<int>::max());
  addItems(items);
  setCurrentIndex(0);
}

void UnitBox::keyPressEvent(QKeyEvent* event) {
  const auto mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  const QString typed = event->text();
  if (mods == Qt::NoModifier && typed.size() == 1 && typed[0].isPrint() && complete(typed[0]))
    return;
  QComboBox::keyPressEvent(event);
}

bool UnitBox::complete(QChar typed) {
  QLineEdit* edit = lineEdit();
  const QString before =
      edit->hasSelectedText() ? edit->text().left(edit->selectionStart()) : edit->text();
  const QString wanted = before + typed;
  for (int i = 0; i < count(); ++i) {
    const QString item = itemText(i);
    if (!item.startsWith(wanted, Qt::CaseInsensitive)) continue;
    setCurrentIndex(i);
    edit->setText(item);
    edit->setSelection(wanted.size(), item.size() - wanted.size());
    return true;
  }
  return false;
}

}  // namespace fuli
