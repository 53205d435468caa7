// SPDX-License-Identifier: GPL-3.0-or-later
// The chart laid out at a size in pixels: everything a painter draws, in
// pixel coordinates, so that both windows and the SVG show the same chart.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuli/chart/decimation.h"
#include "fuli/chart/value_scale.h"

namespace fuli::chart {

struct Point {
  double x = 0, y = 0;
};

struct Rect {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// The painter's text: the average width of a digit and the height of a line.
struct TextMetrics {
  double char_width = 7;
  double line_height = 16;
};

// A tick: where it stands on its axis (x for periods, y for values) and its label.
struct AxisMark {
  double position = 0;
  std::string label;  // code page 936
};

// What the chart shows, before it is laid out at a size.
struct ChartContent {
  std::string title;  // code page 936
  std::string unit;   // the period axis's label, code page 936
  std::int64_t periods = 0;
  char decimal_separator = '.';
  // The lowest and highest value plotted (with periods > 0).
  Extended lowest = 0, highest = 0;
};

struct ChartScene {
  int width = 0, height = 0;
  Rect plot;  // the axes run along its left and bottom edges
  std::string title, unit;
  ScaleKind scale = ScaleKind::kLinear;
  std::vector<AxisMark> value_marks;   // value ticks, y from top to bottom
  std::vector<AxisMark> period_marks;  // period ticks, x from left to right
  std::vector<Point> curve;            // the polyline of the decimated values
};

// The plot area at this size. Its width in whole pixels is the number of
// columns the values are decimated into; the value labels stand inside it,
// above their grid lines, so that it does not depend on them.
Rect plot_area(int width, int height, TextMetrics metrics);
int plot_columns(const Rect& plot);

// The x of a period: the centre of its pixel column, or of its own slot when
// there are fewer periods than columns.
double x_of_period(std::int64_t period, std::int64_t periods, const Rect& plot);
double y_of_value(Extended value, const ValueScale& scale, const Rect& plot);
// The scale the content gets: the one asked for, or the default rule.
ValueScale value_scale_of(const ChartContent& content, std::optional<ScaleKind> kind, const Rect& plot,
                          TextMetrics metrics);

// The content's lowest and highest value taken from its columns.
void take_range(ChartContent& content, const std::vector<Column>& columns);

// Lays out the content with its values decimated into plot_columns() columns.
ChartScene lay_out(const ChartContent& content, const std::vector<Column>& columns,
                   std::optional<ScaleKind> kind, int width, int height, TextMetrics metrics = {});

}  // namespace fuli::chart
