// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuli/chart/decimation.h"

#include <algorithm>

namespace fuli::chart {

int column_of_period(std::int64_t period, std::int64_t periods, int columns) {
  // At most 2^31 periods times a screen's columns: no overflow in 64 bits.
  return int((period - 1) * columns / periods);
}

Decimator::Decimator(std::int64_t periods, int columns)
    : periods_(periods), column_count_(std::max(columns, 1)) {
  columns_.reserve(std::size_t(std::min<std::int64_t>(periods_, column_count_)));
}

void Decimator::add(Extended value) {
  const std::int64_t period = ++added_;
  // A division only where a column starts: the periods of column c are
  // those with (p - 1) * columns / periods == c.
  if (period >= next_column_start_) {
    const int index = column_of_period(period, periods_, column_count_);
    const std::int64_t next = std::int64_t(index) + 1;
    next_column_start_ = (next * periods_ + column_count_ - 1) / column_count_ + 1;
    columns_.push_back(Column{index, period, period, value, value, period, period, value, value});
    return;
  }
  Column& c = columns_.back();
  c.last_period = period;
  c.last = value;
  if (value < c.lowest) {
    c.lowest = value;
    c.lowest_period = period;
  }
  if (value > c.highest) {
    c.highest = value;
    c.highest_period = period;
  }
}

std::vector<Column> decimate(std::span<const Extended> values, int columns) {
  Decimator decimator(std::int64_t(values.size()), columns);
  for (const Extended v : values) decimator.add(v);
  return decimator.take();
}

}  // namespace fuli::chart
