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

namespace {

// Periods a block sums up: few enough that a column's partial blocks cost
// little, many enough that its whole blocks are few.
constexpr std::int64_t kBlockPeriods = 64;

}  // namespace

DecimationIndex::DecimationIndex(std::span<const Extended> values) : values_(values) {
  const auto n = std::int64_t(values.size());
  for (std::int64_t start = 1; start <= n; start += kBlockPeriods) {
    Block block{start, start};
    for (std::int64_t p = start + 1; p <= std::min(n, start + kBlockPeriods - 1); ++p) {
      if (values[std::size_t(p - 1)] < values[std::size_t(block.lowest_period - 1)]) block.lowest_period = p;
      if (values[std::size_t(p - 1)] > values[std::size_t(block.highest_period - 1)]) block.highest_period = p;
    }
    blocks_.push_back(block);
  }
}

// Widens the column's lowest and highest by periods first..last, in order, so
// that the first period holding each keeps it as decimate() does.
void DecimationIndex::take_range(Column& c, std::int64_t first, std::int64_t last) const {
  const auto consider = [&](std::int64_t lowest, std::int64_t highest) {
    if (values_[std::size_t(lowest - 1)] < c.lowest) c.lowest = values_[std::size_t(lowest - 1)], c.lowest_period = lowest;
    if (values_[std::size_t(highest - 1)] > c.highest) {
      c.highest = values_[std::size_t(highest - 1)];
      c.highest_period = highest;
    }
  };
  std::int64_t p = first;
  for (; p <= last && (p - 1) % kBlockPeriods != 0; ++p) consider(p, p);
  for (; p + kBlockPeriods - 1 <= last; p += kBlockPeriods) {
    const Block& block = blocks_[std::size_t((p - 1) / kBlockPeriods)];
    consider(block.lowest_period, block.highest_period);
  }
  for (; p <= last; ++p) consider(p, p);
}

std::vector<Column> DecimationIndex::decimate(int columns) const {
  columns = std::max(columns, 1);
  const auto n = std::int64_t(values_.size());
  std::vector<Column> out;
  std::int64_t first = 1;
  while (first <= n) {
    const int index = column_of_period(first, n, columns);
    const std::int64_t next = (std::int64_t(index + 1) * n + columns - 1) / columns + 1;
    const std::int64_t last = std::min(n, next - 1);
    const Extended v = values_[std::size_t(first - 1)];
    Column c{index, first, last, v, values_[std::size_t(last - 1)], first, first, v, v};
    take_range(c, first + 1, last);
    out.push_back(c);
    first = last + 1;
  }
  return out;
}

}  // namespace fuli::chart
