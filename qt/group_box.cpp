// SPDX-License-Identifier: GPL-3.0-or-later
#include "group_box.h"

#include <QPainter>

namespace fuli {
namespace {

constexpr int kCaptionLeft = 8;
constexpr int kCaptionPadding = 2;  // face colour on each side of the caption

}  // namespace

GroupBox::GroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

QRect GroupBox::caption_rect() const {
  const QFontMetrics metrics(font());
  return {kCaptionLeft, 0, metrics.horizontalAdvance(title()) + 2 * kCaptionPadding,
          metrics.height()};
}

QRect GroupBox::frame_rect() const {
  return rect().adjusted(0, caption_rect().height() / 2, 0, 0);
}

// Etched: a shadow line with a light line one pixel down and right of it.
void GroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect frame = frame_rect();
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(frame.adjusted(0, 0, -2, -2));
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(frame.adjusted(1, 1, -1, -1));
  const QRect caption = caption_rect();
  painter.fillRect(caption, palette().color(backgroundRole()));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, title());
}

}  // namespace fuli
