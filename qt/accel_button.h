// SPDX-License-Identifier: GPL-3.0-or-later
// A push button as the window's buttons behave: Enter or Space clicks it while
// it has the focus, its accelerator letter clicks it with Alt from anywhere in
// the window, and a plain letter typed while any button has the focus clicks
// the button whose accelerator it is.
#pragma once

#include <QPushButton>

namespace fuli {

class AccelButton : public QPushButton {
  Q_OBJECT
 public:
  // caption: "&" marks the next letter as the accelerator.
  AccelButton(const QString& caption, QWidget* parent);

  // The accelerator letter in upper case, or a null QChar when there is none.
  QChar accelerator() const;
  // Only a button that could take the focus answers its accelerator.
  bool can_take_focus() const;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// Clicks the button of `window` whose accelerator is `letter` (letter case
// ignored), when it can take the focus. Returns whether one was clicked.
bool click_accelerator(QWidget* window, QChar letter);

}  // namespace fuli
