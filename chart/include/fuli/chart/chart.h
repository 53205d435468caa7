// SPDX-License-Identifier: GPL-3.0-or-later
// A run's chart from its inputs: the series computed, decimated and laid out.
#pragma once

#include <cstdint>
#include <optional>

#include "fuli/chart/layout.h"
#include "fuli/chart/series.h"

namespace fuli::chart {

ChartContent content_of(const RunInputs& inputs, const SeriesRun& run);

// A series held in memory, as a window holds it, laid out at a size.
ChartScene scene_of(const Series& series, std::optional<ScaleKind> kind, int width, int height,
                    TextMetrics metrics = {});
// The same, decimated through the series' index: a window laid out again at
// every new size.
ChartScene scene_of(const Series& series, const DecimationIndex& index, std::optional<ScaleKind> kind, int width,
                    int height, TextMetrics metrics = {});

// The chart of a run of any length in bounded memory: the values decimated
// as they come. Where the run overflows, the periods up to the last finite
// one are run once more, decimated across the plot's whole width. Throws the
// core's Failure for a text it rejects.
struct StreamedChart {
  ChartScene scene;
  SeriesRun run;
};
StreamedChart streamed_chart(const RunInputs& inputs, int width, int height, TextMetrics metrics = {});

}  // namespace fuli::chart
