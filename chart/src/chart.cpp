// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuli/chart/chart.h"

#include <algorithm>
#include <limits>

#include "fuli/chart/labels.h"

namespace fuli::chart {

// The lowest and highest value stay at zero here; take_range() fills them from the decimated
// columns before the content is laid out.
ChartContent content_of(const RunInputs& inputs, const SeriesRun& run) {
  ChartContent content;
  content.title = title_text(inputs, run);
  content.unit = inputs.unit;
  content.periods = run.periods;
  content.decimal_separator = inputs.decimal_separator;
  return content;
}

namespace {

// Both scene_of() overloads end here, so the range and the layout come from the same columns
// whichever way they were decimated.
ChartScene scene_of_columns(const Series& series, const std::vector<Column>& columns, std::optional<ScaleKind> kind,
                            int width, int height, TextMetrics metrics) {
  ChartContent content = content_of(series.inputs, series.run);
  take_range(content, columns);
  return lay_out(content, columns, kind, width, height, metrics);
}

}  // namespace

ChartScene scene_of(const Series& series, std::optional<ScaleKind> kind, int width, int height,
                    TextMetrics metrics) {
  // With the default metrics (7, 16) and a width of 800, the plot runs from x 7 to 762, which
  // gives 755 columns.
  const auto columns = decimate(series.values, plot_columns(plot_area(width, height, metrics)));
  return scene_of_columns(series, columns, kind, width, height, metrics);
}

ChartScene scene_of(const Series& series, const DecimationIndex& index, std::optional<ScaleKind> kind, int width,
                    int height, TextMetrics metrics) {
  const auto columns = index.decimate(plot_columns(plot_area(width, height, metrics)));
  return scene_of_columns(series, columns, kind, width, height, metrics);
}

StreamedChart streamed_chart(const RunInputs& inputs, int width, int height, TextMetrics metrics) {
  const int columns = plot_columns(plot_area(width, height, metrics));
  // A negative period count is held to 0, so the decimator never gets fewer than zero periods.
  Decimator decimator(std::max<std::int32_t>(0, period_count_of(inputs)), columns);
  const SeriesRun run =
      run_series(inputs, std::numeric_limits<std::int64_t>::max(), [&](Extended v) { decimator.add(v); });
  // The first pass has no limit, so it can only end short of the count early. Its columns were
  // spread for the full count, which would leave the right of the plot empty. The second pass
  // spreads the same periods across every column.
  if (run.periods < run.period_count) {
    decimator = Decimator(run.periods, columns);
    run_series(inputs, run.periods, [&](Extended v) { decimator.add(v); });
  }
  // The content comes from the first run, so the title reports why the series ended. The second
  // pass's result is never kept.
  ChartContent content = content_of(inputs, run);
  const std::vector<Column> decimated = decimator.take();
  take_range(content, decimated);
  return StreamedChart{lay_out(content, decimated, std::nullopt, width, height, metrics), run};
}

}  // namespace fuli::chart
