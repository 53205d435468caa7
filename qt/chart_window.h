// SPDX-License-Identifier: GPL-3.0-or-later
// The chart window: the growth chart of the last Calculate, painted from the
// chart library's layout, with a readout picked by the pointer or the keys
// (Left, Right, Home, End, Page Up, Page Down) that Ctrl+C copies; Ctrl+S
// and the context menu save it, and the menu switches the value scale.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string_view>

#include "fuli/chart/decimation.h"
#include "fuli/chart/layout.h"
#include "fuli/chart/series.h"

namespace fuli {

class ChartWindow : public QWidget {
  Q_OBJECT
 public:
  // show_error: how a failure to save is shown (the main window's error box).
  ChartWindow(chart::Series series, std::function<void(std::string_view)> show_error, QWidget* parent = nullptr);

  // The period the readout shows, 0 before one is picked.
  std::int64_t readout_period() const { return period_; }
  // "第n<unit>收益=:value", the pane's line for that period; empty before one is picked.
  QString readout() const;
  // The first and last values and the count, for a screen reader.
  QString description() const;
  chart::ScaleKind scale() { return scene().scale; }
  void set_scale(chart::ScaleKind kind);
  // The chart laid out at the window's size, as it is painted.
  const chart::ChartScene& scene();
  // Writes the chart as SVG, or as PNG when the path ends in ".png" (any
  // case); a Failure carries the results file's message.
  void save_to(const QString& path);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  chart::TextMetrics metrics() const;
  void pick(std::int64_t period);
  void ask_and_save();

  chart::Series series_;
  chart::DecimationIndex index_;  // over series_.values
  std::function<void(std::string_view)> show_error_;
  std::optional<chart::ScaleKind> scale_;
  std::optional<chart::ChartScene> scene_;
  std::int64_t period_ = 0;
};

}  // namespace fuli
