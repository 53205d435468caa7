// SPDX-License-Identifier: GPL-3.0-or-later
// The part of a range that lies within [0, size], found without adding the
// range's ends, so that any arguments, however extreme, clamp.
#pragma once

#include <algorithm>

#include "fuli/text/position.h"

namespace fuli::text {

struct ClampedRange {
  Position start;
  Position length;
};

// [position, position + length) narrowed to [0, size]; an empty range
// outside goes to the nearer end, a negative length counts as 0.
inline ClampedRange clamped_range(Position position, Position length, Position size) {
  const Position start = std::clamp(position, Position{0}, size);
  length = std::max(length, Position{0});
  // Before 0 the range loses what lies before the text; sums stay in range
  // because position and length have opposite signs there.
  if (position < 0) length = std::max(position + length, Position{0});
  return {start, std::min(length, size - start)};
}

// base + offset held to [0, size], for a base within it.
inline Position clamped_offset(Position base, Position offset, Position size) {
  if (offset > size - base) return size;
  if (offset < -base) return 0;
  return base + offset;
}

}  // namespace fuli::text
