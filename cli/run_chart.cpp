// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_chart.h"

#include "destinations.h"
#include "fuli/chart/chart.h"
#include "fuli/chart/svg.h"
#include "fuli/failure.h"
#include "fuli/gbk.h"
#include "run_simulation.h"

namespace fuli::cli {
namespace {

// The size of a chart written by the command line, in pixels.
constexpr int kChartWidth = 800;
constexpr int kChartHeight = 480;

}  // namespace

int run_chart(const Options& options) {
  try {
    // Made first, so that a file that cannot be written fails before the run.
    const auto destination = results_file(*options.chart);
    const RunInputs inputs{utf8_to_gbk(options.principal), utf8_to_gbk(options.rate),
                           utf8_to_gbk(options.periods), utf8_to_gbk(options.unit), options.decimal_separator};
    chart::StreamedChart chart;
    try {
      chart = chart::streamed_chart(inputs, kChartWidth, kChartHeight, chart::kSvgTextMetrics);
    } catch (const Failure& rejected) {
      report(gbk_to_utf8(rejected.message()));
      return 1;
    }
    destination->write(chart::svg_of(chart.scene));
    destination->finish();
    if (chart.run.end == chart::SeriesEnd::kOverflow) {
      report("Floating point overflow");
      return 1;
    }
  } catch (const OutputError& error) {
    report(error.what());
    return 1;
  }
  return 0;
}

}  // namespace fuli::cli
