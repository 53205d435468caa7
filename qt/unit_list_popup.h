// SPDX-License-Identifier: GPL-3.0-or-later
// The unit box's drop-down list: the items under the box, the current one
// marked. A click or Enter picks an item; Escape, F4, Alt+Up or a click
// elsewhere closes the list.
#pragma once

#include <QListWidget>

namespace fuli {

class UnitListPopup : public QListWidget {
  Q_OBJECT
 public:
  explicit UnitListPopup(QWidget* box);

  // Shows `items` under the box (over it when the screen ends below).
  void show_items(const QStringList& items, int current);

 signals:
  void picked(int index);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QWidget* box_;
};

}  // namespace fuli
