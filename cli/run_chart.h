// SPDX-License-Identifier: GPL-3.0-or-later
// fuli-sim --chart: the run's chart as an SVG file.
#pragma once

#include "options.h"

namespace fuli::cli {

// Writes the chart and gives the exit status: 0, or 1 when a text is
// rejected (no file is written; an earlier one stays whole), when the run
// overflowed (the chart, up to the last finite period, is written) or when
// the file could not be written (its message is then on standard error).
int run_chart(const Options& options);

}  // namespace fuli::cli
