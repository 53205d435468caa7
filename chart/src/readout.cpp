// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuli/chart/readout.h"

#include <algorithm>
#include <cmath>

namespace fuli::chart {

// Slots is the share of the periods left of x: 10 periods over plot_columns 200 with x 45 past the
// left edge give floor(2.25) = 2, that is period 3.
std::int64_t period_at(double x, std::int64_t periods, const Rect& plot) {
  if (periods < 1) return 0;
  const double slots = std::floor((x - plot.left) * double(periods) / plot_columns(plot));
  // The inner clamp brings the double into int64 range before the conversion, so an x far outside
  // the plot, or infinite, lands on period 1 or on the last period.
  return std::clamp<std::int64_t>(std::int64_t(std::clamp(slots, -1.0, double(periods))) + 1, 1, periods);
}

std::int64_t period_after_key(std::int64_t current, ReadoutKey key, std::int64_t periods) {
  if (periods < 1) return 0;
  // A page is a tenth of the periods and at least one: 25 periods page by 2, and 5 periods by 1.
  const std::int64_t page = std::max<std::int64_t>(1, periods / 10);
  // No period is chosen yet: keys toward the start pick the first period, the others the last.
  if (current < 1) {
    const bool to_first = key == ReadoutKey::kLeft || key == ReadoutKey::kHome || key == ReadoutKey::kPageUp;
    return to_first ? 1 : periods;
  }
  std::int64_t next = current;
  switch (key) {
    case ReadoutKey::kLeft: next = current - 1; break;
    case ReadoutKey::kRight: next = current + 1; break;
    case ReadoutKey::kHome: next = 1; break;
    case ReadoutKey::kEnd: next = periods; break;
    case ReadoutKey::kPageUp: next = current - page; break;
    case ReadoutKey::kPageDown: next = current + page; break;
  }
  return std::clamp<std::int64_t>(next, 1, periods);
}

}  // namespace fuli::chart
