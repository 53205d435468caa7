// SPDX-License-Identifier: GPL-3.0-or-later
#include "alt_letter_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "accel_button.h"

namespace fuli {
namespace {

// The letter of a key pressed with Alt and without Ctrl or Meta, or a null
// QChar. The key code names the letter whatever the Shift state; keys that
// have no code of their own (other layouts) are named by their text.
QChar alt_letter(const QKeyEvent& key) {
  const auto mods = key.modifiers();
  if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier))) return {};
  if (key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) return QChar(key.key());
  const QString text = key.text();
  if (text.size() == 1 && text[0].isLetter()) return text[0];
  return {};
}

}  // namespace

AltLetterKeys::AltLetterKeys(QWidget* window) : QObject(window), window_(window) {
  qApp->installEventFilter(this);
}

AltLetterKeys::~AltLetterKeys() { qApp->removeEventFilter(this); }

bool AltLetterKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
      static_cast<QWidget*>(watched)->window() != window_)
    return false;
  const QChar letter = alt_letter(*static_cast<QKeyEvent*>(event));
  if (letter.isNull()) return false;
  click_accelerator(window_, letter);
  return true;
}

}  // namespace fuli
