// SPDX-License-Identifier: GPL-3.0-or-later
// The value axis: linear or logarithmic, its ends at round numbers and its
// ticks labelled in the result number form.
#pragma once

#include <string>
#include <vector>

#include "fuli/extended.h"

namespace fuli::chart {

enum class ScaleKind { kLinear, kLogarithmic };

// A logarithmic scale needs every value above 0.
bool logarithmic_possible(Extended lowest);
// Logarithmic when the values span more than three decades, linear when any
// is 0 or negative or they span less.
ScaleKind default_scale(Extended lowest, Extended highest);

struct Tick {
  double fraction = 0;  // 0 at the axis's low end, 1 at its high end
  std::string label;    // code page 936 (ASCII)
};

class ValueScale {
 public:
  // At most most_ticks intervals between ticks. A logarithmic kind where it
  // is not possible gives a linear scale.
  ValueScale(ScaleKind kind, Extended lowest, Extended highest, int most_ticks, char decimal_separator);

  ScaleKind kind() const { return kind_; }
  // Where v stands between the axis's ends, 0 to 1.
  double fraction(Extended v) const;
  const std::vector<Tick>& ticks() const { return ticks_; }

 private:
  double fraction_of_exponent(Extended e) const;

  ScaleKind kind_;
  Extended low_ = 0, high_ = 1;  // the ends: values, or exponents of ten when logarithmic
  std::vector<Tick> ticks_;
};

}  // namespace fuli::chart
