// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's texts, in code page 936 like every text of the calculator:
// numbers in the forms the results pane writes them.
#pragma once

#include <cstdint>
#include <string>

#include "fuli/chart/series.h"
#include "fuli/extended.h"

namespace fuli::chart {

// A value in the result number form.
std::string value_label(Extended value, char decimal_separator);
// 10^exponent in the result number form; beyond the range of normal values,
// where that form writes "0" or "INF", in its scientific layout ("1E-4940").
std::string decade_label(int exponent, char decimal_separator);
// A period number in the integer rendering.
std::string period_label(std::int64_t period);

// "第n<unit>收益=:value", the pane's line for period n.
std::string readout_text(std::int64_t period, const std::string& unit, Extended value, char decimal_separator);

// Which inputs the chart shows, as the window names its fields, and where
// the plotted periods end early, why.
std::string title_text(const RunInputs& inputs, const SeriesRun& run);

}  // namespace fuli::chart
