// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuli/chart/layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "fuli/chart/labels.h"
#include "fuli/chart/ticks.h"

namespace fuli::chart {
namespace {

// Room between ticks, in lines of text (values) and label widths (periods).
constexpr double kLinesPerValueTick = 2.5;
constexpr double kWidestPeriodLabel = 11;  // "2147483647" and a gap, in digits

}  // namespace

// With metrics 7 and 16 at 800×600, the plot is left 7, top 40, right round(761.5) = 762 and
// bottom 560. The max() calls keep the plot at least one pixel wide and tall in a tiny window.
Rect plot_area(int width, int height, TextMetrics metrics) {
  Rect plot;
  plot.left = std::round(metrics.char_width);
  plot.top = std::round(metrics.line_height * 2.5);  // the title, and a gap for the top label
  // The last period label is centred on the right end.
  plot.right = std::max(plot.left + 1, std::round(width - metrics.char_width * kWidestPeriodLabel / 2));
  // The period labels, then the unit, below the axis.
  plot.bottom = std::max(plot.top + 1, std::round(height - metrics.line_height * 2.5));
  return plot;
}

// The width is truncated to whole pixels, with at least one column, so decimation never gets zero
// columns.
int plot_columns(const Rect& plot) { return std::max(1, int(plot.right - plot.left)); }

// With 755 columns and 1000 periods, period 1000 falls in column 999·755/1000 = 754 and stands at
// 7 + 754 + 0.5 = 761.5. With 3 periods, period 1 stands at 7 + 0.5·755/3 ≈ 132.8.
double x_of_period(std::int64_t period, std::int64_t periods, const Rect& plot) {
  const int columns = plot_columns(plot);
  if (periods >= columns) return plot.left + column_of_period(period, periods, columns) + 0.5;
  return plot.left + (double(period) - 0.5) * columns / double(periods);
}

// The fraction is measured from the plot's bottom edge, so larger values are drawn higher on
// screen.
double y_of_value(Extended value, const ValueScale& scale, const Rect& plot) {
  return plot.bottom - scale.fraction(value) * (plot.bottom - plot.top);
}

ValueScale value_scale_of(const ChartContent& content, std::optional<ScaleKind> kind, const Rect& plot,
                          TextMetrics metrics) {
  // On a 520-pixel-tall plot with 16-pixel lines this allows 520 / 40 = 13 intervals.
  const int most = std::max(1, int((plot.bottom - plot.top) / (metrics.line_height * kLinesPerValueTick)));
  // With no periods the range was never taken, so a fixed linear 0 to 1 axis stands in.
  if (content.periods == 0) return ValueScale(ScaleKind::kLinear, 0, 1, most, content.decimal_separator);
  return ValueScale(kind.value_or(default_scale(content.lowest, content.highest)), content.lowest,
                    content.highest, most, content.decimal_separator);
}

void take_range(ChartContent& content, const std::vector<Column>& columns) {
  // With no columns the range keeps whatever the content already held.
  if (columns.empty()) return;
  content.lowest = columns.front().lowest;
  content.highest = columns.front().highest;
  for (const Column& c : columns) {
    content.lowest = std::min(content.lowest, c.lowest);
    content.highest = std::max(content.highest, c.highest);
  }
}

ChartScene lay_out(const ChartContent& content, const std::vector<Column>& columns,
                   std::optional<ScaleKind> kind, int width, int height, TextMetrics metrics) {
  ChartScene scene;
  scene.width = width;
  scene.height = height;
  scene.plot = plot_area(width, height, metrics);
  scene.title = content.title;
  scene.unit = content.unit;
  const Rect& plot = scene.plot;
  const ValueScale scale = value_scale_of(content, kind, plot, metrics);
  scene.scale = scale.kind();
  for (const Tick& tick : scale.ticks()) {
    scene.value_marks.push_back(AxisMark{plot.bottom - tick.fraction * (plot.bottom - plot.top), tick.label});
  }
  // On a 755-pixel-wide plot with 7-pixel digits this allows 755 / 77 = 9 period intervals.
  const int most_periods = std::max(1, int((plot.right - plot.left) / (metrics.char_width * kWidestPeriodLabel)));
  for (const std::int64_t p : period_ticks(content.periods, most_periods)) {
    scene.period_marks.push_back(AxisMark{x_of_period(p, content.periods, plot), period_label(p)});
  }
  // Each column's values in period order: first, lowest and highest in the
  // order they came, last; a value held by two of them drawn once.
  for (const Column& c : columns) {
    // Every value of a column shares the x of its first period, so a column is drawn as a vertical
    // stroke and the curve moves to the next column from there.
    const double x = x_of_period(c.first_period, content.periods, plot);
    std::array<std::pair<std::int64_t, Extended>, 4> points = {{{c.first_period, c.first},
                                                               {c.lowest_period, c.lowest},
                                                               {c.highest_period, c.highest},
                                                               {c.last_period, c.last}}};
    // The sort puts the values in period order for the polyline. Points that share a period also
    // share a value, so which one a tie keeps does not matter.
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Periods start at 1, so a start of 0 never skips a column's first point; only the repeats
    // after it are skipped.
    std::int64_t drawn = 0;
    for (const auto& [period, value] : points) {
      if (period == drawn) continue;
      drawn = period;
      scene.curve.push_back(Point{x, y_of_value(value, scale, plot)});
    }
  }
  return scene;
}

}  // namespace fuli::chart
