// SPDX-License-Identifier: GPL-3.0-or-later
// Places a parent's children edge by edge: aligned children fill the parent's
// client area (bottom first, then left, then whatever is left over for the
// client control), and the others keep their position and size. Qt's layouts stretch
// and shrink children by their size hints, which this window must not do.
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <vector>

class QWidget;

namespace fuli {

enum class Align { None, Left, Bottom, Client };

class AlignLayout : public QObject {
  Q_OBJECT
 public:
  // client_margins: the parent's border and caption, which no child covers.
  AlignLayout(QWidget* parent, QMargins client_margins);

  // Children are added in declaration order; that order breaks position ties.
  void add(QWidget* child, Align align);
  Align align_of(const QWidget* child) const;
  void realign();

  QRect client_rect() const;
  // The largest size `control` may take along its aligned axis so that
  // `room` pixels stay for the client control.
  int largest_size(const QWidget* control, int room) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    QWidget* widget;
    Align align;
  };
  std::vector<QWidget*> ordered(Align align) const;

  QWidget* parent_;
  QMargins margins_;
  std::vector<Entry> entries_;
};

}  // namespace fuli
