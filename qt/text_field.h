// SPDX-License-Identifier: GPL-3.0-or-later
// A one-line input field whose whole text is selected when it is entered with
// the keyboard (Tab, Shift+Tab, a shortcut); a mouse click places the caret.
#pragma once

#include "line_editor.h"

namespace fuli {

class TextField : public LineEditor {
  Q_OBJECT
 public:
  explicit TextField(QWidget* parent);

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace fuli
