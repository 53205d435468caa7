// SPDX-License-Identifier: GPL-3.0-or-later
// A splitter that resizes one aligned neighbour by dragging with the left
// mouse button. While dragging only a checkered bar shows where it will land;
// the layout changes on release, and Escape cancels the drag. Sizes are held
// between the smallest size and a largest one that leaves the same room to
// the client control; a size brought to the smallest or below snaps to 0.
#pragma once

#include <QPoint>
#include <QWidget>

namespace fuli {

class AlignLayout;
class PatternBar;

class SplitterBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMinSize = 30;

  // layout: the parent's align layout, which holds both this bar and `control`.
  SplitterBar(QWidget* parent, AlignLayout& layout, QWidget* control);
  ~SplitterBar() override;

  bool dragging() const { return dragging_; }
  // Ends a drag without changing any size.
  void cancel_drag();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool horizontal() const;  // true when it moves left and right
  int along(QPoint p) const { return horizontal() ? p.x() : p.y(); }
  int control_size() const;
  // The new size for the pointer at `pos`, and the bar's offset from here.
  void size_at(QPoint pos, int& size, int& offset) const;
  void show_bar(int offset);
  void stop();

  AlignLayout& layout_;
  QWidget* control_;
  PatternBar* bar_;
  bool dragging_ = false;
  int down_ = 0;
  int max_size_ = 0;
  int new_size_ = 0;
};

}  // namespace fuli
