// SPDX-License-Identifier: GPL-3.0-or-later
// The readout: which period the pointer or a key picks, and the line it shows.
#pragma once

#include <cstdint>

#include "fuli/chart/layout.h"

namespace fuli::chart {

// The period under x (pixels) in a plot of `periods` periods, held to
// 1..periods; 0 when there are none.
std::int64_t period_at(double x, std::int64_t periods, const Rect& plot);

enum class ReadoutKey { kLeft, kRight, kHome, kEnd, kPageUp, kPageDown };

// The period a key moves the readout to from `current` (0: none picked yet,
// which Left, Home and Page Up take to the first period and the others to
// the last). Page Up and Page Down move a tenth of the periods.
std::int64_t period_after_key(std::int64_t current, ReadoutKey key, std::int64_t periods);

}  // namespace fuli::chart
