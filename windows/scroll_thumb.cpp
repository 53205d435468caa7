// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroll_thumb.h"

#include <algorithm>
#include <cmath>

namespace fuli {
namespace {

// The bar is enabled only when the range is larger than the page: nMin 0, nMax 99 and nPage 100
// give 100 > 100, which is false.
bool enabled(const SCROLLINFO& info) { return double(info.nMax) - info.nMin + 1 > double(info.nPage); }

// The thumb's top and length in fractions of a pixel.
struct Thumb {
  double top;
  double length;
};

Thumb thumb_of(const SCROLLINFO& info, int track, int min_thumb) {
  const double range = double(info.nMax) - info.nMin + 1;
  const double length = std::min<double>(track, std::max<double>(min_thumb, track * double(info.nPage) / range));
  const double travel = range - info.nPage;
  // travel is positive because thumb_moves calls this only for enabled bars; the top runs from 0
  // at nMin to track - length at nMax - nPage + 1.
  return {(track - length) * (info.nPos - info.nMin) / travel, length};
}

// Floor and rounding must both agree: 3.4 and 3.6 share floor 3 but round to 3 and 4, so they
// count as different pixels.
bool same_pixel(double a, double b) { return std::floor(a) == std::floor(b) && std::lround(a) == std::lround(b); }

}  // namespace

bool thumb_moves(const SCROLLINFO& before, const SCROLLINFO& after, int track, int min_thumb) {
  if (enabled(before) != enabled(after)) return true;
  if (!enabled(after)) return false;
  const Thumb from = thumb_of(before, track, min_thumb);
  const Thumb to = thumb_of(after, track, min_thumb);
  return !same_pixel(from.top, to.top) || !same_pixel(from.top + from.length, to.top + to.length);
}

}  // namespace fuli
