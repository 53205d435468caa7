// SPDX-License-Identifier: GPL-3.0-or-later
// The chart as a self-contained SVG document (UTF-8).
#pragma once

#include <string>

#include "fuli/chart/layout.h"

namespace fuli::chart {

// The font the SVG names, and the metrics its layout assumes for it.
inline constexpr TextMetrics kSvgTextMetrics{7, 16};

std::string svg_of(const ChartScene& scene);

}  // namespace fuli::chart
