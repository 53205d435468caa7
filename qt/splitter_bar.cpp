// SPDX-License-Identifier: GPL-3.0-or-later
#include "splitter_bar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "align_layout.h"

namespace fuli {

// The drag feedback: a checkered bar drawn by inverting what lies below it.
class PatternBar : public QWidget {
 public:
  // A child of the top-level window rather than of the splitter, so the bar can lie over sibling
  // widgets; it lets the pointer through to the splitter and stays hidden until a press.
  explicit PatternBar(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Difference with white inverts every pixel the pattern covers, so the bar shows on any
    // background.
    p.setCompositionMode(QPainter::CompositionMode_Difference);
    p.fillRect(rect(), QBrush(Qt::white, Qt::Dense4Pattern));
  }
};

SplitterBar::SplitterBar(QWidget* parent, AlignLayout& layout, QWidget* control)
    : QWidget(parent), layout_(layout), control_(control), bar_(new PatternBar(parent->window())) {
  setCursor(horizontal() ? Qt::SplitHCursor : Qt::SplitVCursor);
}

// Also removes the application filter if the splitter is destroyed in the middle of a drag.
SplitterBar::~SplitterBar() { qApp->removeEventFilter(this); }

// Only a Left-aligned control moves left and right; any other alignment is handled as a control
// below the bar.
bool SplitterBar::horizontal() const { return layout_.align_of(control_) == Align::Left; }

int SplitterBar::control_size() const {
  return horizontal() ? control_->width() : control_->height();
}

void SplitterBar::size_at(QPoint pos, int& size, int& offset) const {
  const int split = along(pos) - down_;
  // Moving right grows a left control, while moving down shrinks a bottom one: a control 185 wide,
  // pressed at x 1 and dragged to x 21, gives split 20 and wanted 205.
  const int wanted = horizontal() ? control_size() + split : control_size() - split;
  // The upper bound is kept at least kMinSize so the clamp range stays valid when the layout
  // leaves less room.
  size = std::clamp(wanted, kMinSize, std::max(kMinSize, max_size_));
  // The bar follows the held size, not the pointer.
  offset = horizontal() ? split + (size - wanted) : split + (wanted - size);
}

void SplitterBar::show_bar(int offset) {
  // bar_ belongs to the window, so the splitter's origin is mapped into window coordinates.
  const QPoint origin = mapTo(window(), QPoint(0, 0));
  const QPoint shift = horizontal() ? QPoint(offset, 0) : QPoint(0, offset);
  bar_->setGeometry(QRect(origin + shift, size()));
  bar_->raise();
  bar_->show();
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || dragging_) return;
  down_ = along(event->position().toPoint());
  // The largest size is taken once per press and held for the whole drag.
  max_size_ = layout_.largest_size(control_, kMinSize);
  int offset = 0;
  // A press alone already holds the size within its limits, so a click on a
  // collapsed splitter brings its control back at the smallest size.
  size_at(event->position().toPoint(), new_size_, offset);
  dragging_ = true;
  // An application-wide filter sees Escape wherever the keyboard focus is.
  qApp->installEventFilter(this);
  show_bar(offset);
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  int size = 0;
  int offset = 0;
  size_at(event->position().toPoint(), size, offset);
  // Dragging to kMinSize or below collapses the control; a press alone keeps the clamped size.
  new_size_ = size <= kMinSize ? 0 : size;
  show_bar(offset);
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return;
  stop();
  // A release that changes nothing leaves the layout alone.
  if (new_size_ == control_size()) return;
  if (horizontal()) {
    control_->resize(new_size_, control_->height());
  } else {
    // A bottom control keeps its bottom edge, so its top moves by the change in height.
    control_->setGeometry(control_->x(), control_->y() + control_->height() - new_size_,
                          control_->width(), new_size_);
  }
  layout_.realign();
}

void SplitterBar::cancel_drag() {
  if (dragging_) stop();
}

void SplitterBar::stop() {
  dragging_ = false;
  qApp->removeEventFilter(this);
  bar_->hide();
}

bool SplitterBar::eventFilter(QObject* watched, QEvent* event) {
  if (dragging_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    stop();
    // Escape is consumed so the focused widget never gets it.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace fuli
