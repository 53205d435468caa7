// Helpers of the window tests: a shown main window, typed text, and an answer
// for the next modal box or dialog.
#pragma once

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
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

// The form's controls by their names.
inline QWidget* control(TForm1& f, const QString& name) {
  const std::map<QString, QWidget*> controls = {
      {"Form1", &f},          {"GroupBox1", f.GroupBox1}, {"Splitter1", f.Splitter1},
      {"GroupBox2", f.GroupBox2}, {"Memo1", f.Memo1},     {"Splitter2", f.Splitter2},
      {"Panel1", f.Panel1},   {"BitBtn1", f.BitBtn1},     {"BitBtn2", f.BitBtn2},
      {"Edit1", f.Edit1},     {"Label1", f.Label1},       {"Label2", f.Label2},
      {"Edit2", f.Edit2},     {"Label3", f.Label3},       {"Edit3", f.Edit3},
      {"BitBtn3", f.BitBtn3}, {"BitBtn4", f.BitBtn4},     {"Label4", f.Label4},
      {"ComboBox1", f.ComboBox1},
  };
  auto it = controls.find(name);
  return it == controls.end() ? nullptr : it->second;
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
