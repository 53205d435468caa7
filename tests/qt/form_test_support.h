// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the window tests: a shown main window, typed text, and an answer
// for the next modal box or dialog.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "tform1.h"

namespace fuli::test {

// A main window shown and active, as after start-up.
inline std::unique_ptr<TForm1> shown_form() {
  auto form = std::make_unique<TForm1>();
  form->show();
  QApplication::setActiveWindow(form.get());
  if (!QTest::qWaitForWindowActive(form.get())) qWarning("main window did not become active");
  return form;
}

// The form itself or one of its controls, by its laid-out name (its objectName).
inline QWidget* control(TForm1& form, const QString& name) {
  return form.objectName() == name ? &form : form.findChild<QWidget*>(name);
}

// Types each character of `text` as a key press and release carrying it.
inline void type_text(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

inline void send_mouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                       Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// Waits for the next modal widget and hands it to `act` (which must close it).
class ModalAnswer {
 public:
  explicit ModalAnswer(std::function<void(QWidget*)> act) : act_(std::move(act)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        timer_.stop();
        seen_ = true;
        act_(modal);
      }
    });
    timer_.start();
  }
  bool seen() const { return seen_; }

 private:
  QTimer timer_;
  std::function<void(QWidget*)> act_;
  bool seen_ = false;
};

}  // namespace fuli::test
