// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's work for a window, without painting: opening the chart of a
// run that filled the pane (the series computed and laid out), laying it out
// again after a resize, and moving the readout.
#include <benchmark/benchmark.h>

#include <limits>

#include "fuli/chart/chart.h"
#include "fuli/chart/labels.h"
#include "fuli/chart/readout.h"
#include "results_pane_limit.h"

namespace {

const fuli::RunInputs kInputs{"1000", "0.000005", "2000000", "\xC4\xEA", '.'};

void BM_ChartOpen(benchmark::State& state) {
  for (auto _ : state) {
    const fuli::chart::Series series = fuli::chart::compute_series(kInputs, fuli::kMaxPanePeriodLines);
    const fuli::chart::DecimationIndex index(series.values);
    benchmark::DoNotOptimize(fuli::chart::scene_of(series, index, std::nullopt, 800, 480));
  }
  // What the window holds beside the pane: a value for each period, and the
  // index's two periods for each block of 64.
  state.counters["held_MB"] =
      (double(fuli::kMaxPanePeriodLines) * sizeof(fuli::Extended) + fuli::kMaxPanePeriodLines / 64.0 * 16) / 1e6;
}
BENCHMARK(BM_ChartOpen)->Unit(benchmark::kMillisecond);

void BM_ChartResize(benchmark::State& state) {
  const fuli::chart::Series series = fuli::chart::compute_series(kInputs, fuli::kMaxPanePeriodLines);
  const fuli::chart::DecimationIndex index(series.values);
  int width = 800;
  for (auto _ : state) {
    width = width == 800 ? 801 : 800;
    benchmark::DoNotOptimize(fuli::chart::scene_of(series, index, std::nullopt, width, 480));
  }
}
BENCHMARK(BM_ChartResize)->Unit(benchmark::kMillisecond);

void BM_ReadoutMove(benchmark::State& state) {
  const fuli::chart::Series series = fuli::chart::compute_series(kInputs, fuli::kMaxPanePeriodLines);
  const fuli::chart::Rect plot = fuli::chart::plot_area(800, 480, {});
  double x = plot.left;
  for (auto _ : state) {
    x = x + 1 < plot.right ? x + 1 : plot.left;
    const std::int64_t period = fuli::chart::period_at(x, std::int64_t(series.values.size()), plot);
    benchmark::DoNotOptimize(fuli::chart::readout_text(period, kInputs.unit, series.values[std::size_t(period - 1)],
                                                       kInputs.decimal_separator));
  }
}
BENCHMARK(BM_ReadoutMove)->Unit(benchmark::kMicrosecond);

}  // namespace
