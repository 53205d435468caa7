// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuli/chart/value_scale.h"

#include <cmath>

#include "fuli/chart/labels.h"
#include "fuli/chart/ticks.h"

namespace fuli::chart {

bool logarithmic_possible(Extended lowest) { return lowest > 0; }

ScaleKind default_scale(Extended lowest, Extended highest) {
  // The quotient may overflow to infinity, which still spans more than three decades.
  return logarithmic_possible(lowest) && highest / lowest > 1000 ? ScaleKind::kLogarithmic
                                                                 : ScaleKind::kLinear;
}

ValueScale::ValueScale(ScaleKind kind, Extended lowest, Extended highest, int most_ticks,
                       char decimal_separator)
    : kind_(logarithmic_possible(lowest) ? kind : ScaleKind::kLinear) {
  if (kind_ == ScaleKind::kLogarithmic) {
    const DecadeAxis axis = decade_axis(lowest, highest, most_ticks);
    low_ = axis.low;
    high_ = axis.high;
    for (const int e : axis.ticks) ticks_.push_back(Tick{fraction_of_exponent(e), decade_label(e, decimal_separator)});
    return;
  }
  const LinearAxis axis = linear_axis(lowest, highest, most_ticks);
  low_ = axis.low;
  high_ = axis.high;
  for (const Extended v : axis.ticks) {
    std::string label = value_label(v, decimal_separator);
    // Ticks closer than 15 digits tell apart would repeat a label.
    if (!ticks_.empty() && ticks_.back().label == label) continue;
    ticks_.push_back(Tick{fraction(v), std::move(label)});
  }
}

double ValueScale::fraction_of_exponent(Extended e) const { return double((e - low_) / (high_ - low_)); }

double ValueScale::fraction(Extended v) const {
  if (kind_ == ScaleKind::kLogarithmic) return fraction_of_exponent(std::log10(v));
  // By halves, which stay finite for ends of both signs near the largest value.
  return double((v / 2 - low_ / 2) / (high_ / 2 - low_ / 2));
}

}  // namespace fuli::chart
