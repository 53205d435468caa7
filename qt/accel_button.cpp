// SPDX-License-Identifier: GPL-3.0-or-later
#include "accel_button.h"

#include <QKeyEvent>

namespace fuli {

AccelButton::AccelButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setAutoDefault(false);
  setDefault(false);
}

QChar AccelButton::accelerator() const {
  const QString caption = text();
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] != u'&') return caption[i + 1].toUpper();
    ++i;  // "&&" is a plain "&"
  }
  return {};
}

bool AccelButton::can_take_focus() const {
  return isEnabled() && isVisible() && focusPolicy() != Qt::NoFocus;
}

bool AccelButton::event(QEvent* event) {
  // Qt's own mnemonic handling clicks with a short animation delay; the window
  // clicks at once, like a mouse click, and leaves the focus where it is.
  if (event->type() == QEvent::Shortcut) {
    if (can_take_focus()) click();
    return true;
  }
  return QPushButton::event(event);
}

void AccelButton::keyPressEvent(QKeyEvent* event) {
  const auto mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !(event->modifiers() & Qt::AltModifier)) {
    click();
    return;
  }
  const QString typed = event->text();
  if (mods == Qt::NoModifier && typed.size() == 1 && typed[0].isLetter() &&
      click_accelerator(window(), typed[0]))
    return;
  QPushButton::keyPressEvent(event);
}

bool click_accelerator(QWidget* window, QChar letter) {
  const QChar wanted = letter.toUpper();
  for (AccelButton* button : window->findChildren<AccelButton*>()) {
    if (button->accelerator() == wanted && button->can_take_focus()) {
      button->click();
      return true;
    }
  }
  return false;
}

}  // namespace fuli
