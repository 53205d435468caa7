// SPDX-License-Identifier: GPL-3.0-or-later
// A group box drawn as the window's panels are: an etched frame whose top
// edge runs through the middle of the caption, the caption standing in that
// edge 8 pixels from the left. The contents keep their laid-out places.
#pragma once

#include <QGroupBox>

namespace fuli {

class GroupBox : public QGroupBox {
  Q_OBJECT
 public:
  GroupBox(const QString& caption, QWidget* parent);

  // Where the caption stands, and the frame's outer rectangle.
  QRect caption_rect() const;
  QRect frame_rect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace fuli
