// SPDX-License-Identifier: GPL-3.0-or-later
// Alt with a letter in the main window: the accelerator letters click their
// buttons, whatever the Shift state, and every other letter does nothing. A
// field, the unit box or the pane would otherwise type the letter.
#pragma once

#include <QObject>

class QWidget;

namespace fuli {

class AltLetterKeys : public QObject {
  Q_OBJECT
 public:
  // Watches the key presses of every control of `window`.
  explicit AltLetterKeys(QWidget* window);
  ~AltLetterKeys() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
};

}  // namespace fuli
