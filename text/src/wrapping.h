// SPDX-License-Identifier: GPL-3.0-or-later
// Where a line shorter than kLongLineLength wraps: after a run of blanks
// (which hang at the row's end and take no room), before and after a wide
// East Asian character except before closing and after opening
// punctuation, and anywhere between clusters within a word wider than a
// row. Every row holds at least one cluster.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "fuli/text/position.h"

namespace fuli::text {

// The width of one grapheme cluster.
using ClusterWidth = std::function<double(std::u16string_view cluster)>;

// The starts of the rows `line` takes at `width`, as offsets in the line;
// the first is 0.
std::vector<Position> wrap(std::u16string_view line, double width, const ClusterWidth& width_of);

}  // namespace fuli::text
