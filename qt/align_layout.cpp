// SPDX-License-Identifier: GPL-3.0-or-later
#include "align_layout.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace fuli {

AlignLayout::AlignLayout(QWidget* parent, QMargins client_margins)
    : QObject(parent), parent_(parent), margins_(client_margins) {
  // Watching the parent lets each resize re-place the aligned children through eventFilter without
  // a Qt layout.
  parent_->installEventFilter(this);
}

void AlignLayout::add(QWidget* child, Align align) { entries_.push_back({child, align}); }

Align AlignLayout::align_of(const QWidget* child) const {
  for (const Entry& e : entries_)
    if (e.widget == child) return e.align;
  return Align::None;
}

QRect AlignLayout::client_rect() const { return parent_->rect().marginsRemoved(margins_); }

// Children of one alignment, in the order they are stacked from their edge:
// by position, and on a tie the later-declared child goes nearer the edge for
// the bottom and further from it for the left.
std::vector<QWidget*> AlignLayout::ordered(Align align) const {
  std::vector<QWidget*> list;
  for (const Entry& e : entries_) {
    if (e.align != align || e.widget->isHidden()) continue;
    QWidget* c = e.widget;
    // Each child goes before the first listed child it precedes. Left uses a strict "<", so a
    // later child with an equal x lands after, further from the edge. Bottom uses ">=", so a later
    // child with an equal bottom lands before, nearer the edge. Other alignments keep declaration
    // order.
    auto before = [&](const QWidget* other) {
      if (align == Align::Left) return c->x() < other->x();
      if (align == Align::Bottom) return c->y() + c->height() >= other->y() + other->height();
      return false;
    };
    auto at = std::find_if(list.begin(), list.end(), before);
    list.insert(at, c);
  }
  return list;
}

void AlignLayout::realign() {
  const QRect client = client_rect();
  int left = client.x();
  int top = client.y();
  int right = client.x() + client.width();
  int bottom = client.y() + client.height();
  // Bottom children stack upward from the client bottom at full width. The Left and Client
  // children then only get the height above them.
  for (QWidget* c : ordered(Align::Bottom)) {
    const int h = c->height();
    bottom -= h;
    c->setGeometry(left, bottom, std::max(0, right - left), h);
  }
  for (QWidget* c : ordered(Align::Left)) {
    const int w = c->width();
    // The max(0, …) keeps sizes from going negative when the aligned children outgrow the client
    // area.
    c->setGeometry(left, top, w, std::max(0, bottom - top));
    left += w;
  }
  // Every visible Client child gets the same leftover rectangle, so more than one would overlap.
  for (QWidget* c : ordered(Align::Client))
    c->setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

int AlignLayout::largest_size(const QWidget* control, int room) const {
  const Align axis = align_of(control);
  const QRect client = client_rect();
  int extent = axis == Align::Left ? client.width() : client.height();
  for (const Entry& e : entries_) {
    if (e.align != axis || e.widget->isHidden()) continue;
    // The control's own size is subtracted here and added back below. With a client height of 300,
    // bottom children of 40 and 60 (the control), and room 100: 300 - 100 - 100 + 60 = 160.
    extent -= axis == Align::Left ? e.widget->width() : e.widget->height();
  }
  const int own = axis == Align::Left ? control->width() : control->height();
  return extent - room + own;
}

bool AlignLayout::eventFilter(QObject* watched, QEvent* event) {
  // Passing the event on to the base filter lets the parent still receive its resize.
  if (watched == parent_ && event->type() == QEvent::Resize) realign();
  return QObject::eventFilter(watched, event);
}

}  // namespace fuli
