// A one-line input field whose whole text is selected when it is entered with
// the keyboard (Tab, Shift+Tab, a shortcut); a mouse click places the caret.
#pragma once

#include <QLineEdit>

namespace fuli {

class TextField : public QLineEdit {
  Q_OBJECT
 public:
  explicit TextField(QWidget* parent);

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace fuli
