// SPDX-License-Identifier: GPL-3.0-or-later
// Min/max decimation: a series of any length cut down to what a row of pixel
// columns can show. Each column keeps the first, last, lowest and highest value
// of the periods it covers, so no peak is lost at any width.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "fuli/extended.h"

namespace fuli::chart {

struct Column {
  int index = 0;  // 0..columns-1, left to right
  std::int64_t first_period = 0, last_period = 0;
  Extended first = 0, last = 0;
  std::int64_t lowest_period = 0, highest_period = 0;  // the first period that holds it
  Extended lowest = 0, highest = 0;
};

// The column of period p (1..periods) among `columns`: the periods are spread
// evenly, period p covering [(p-1)·columns/periods, p·columns/periods).
int column_of_period(std::int64_t period, std::int64_t periods, int columns);

// Takes the values in period order and builds the columns that hold any;
// columns no period falls in (more columns than periods) are left out.
class Decimator {
 public:
  Decimator(std::int64_t periods, int columns);
  void add(Extended value);
  std::int64_t added() const { return added_; }
  std::vector<Column> take() { return std::move(columns_); }

 private:
  std::int64_t periods_;
  int column_count_;
  std::int64_t added_ = 0;
  std::int64_t next_column_start_ = 1;  // the first period of the column after the last one
  std::vector<Column> columns_;
};

std::vector<Column> decimate(std::span<const Extended> values, int columns);

// A series held in memory, summed up in blocks once, so that it is decimated
// again at any width (a window being resized) without reading every value:
// the same columns as decimate().
class DecimationIndex {
 public:
  explicit DecimationIndex(std::span<const Extended> values);
  std::vector<Column> decimate(int columns) const;

 private:
  struct Block {
    std::int64_t lowest_period, highest_period;
  };
  void take_range(Column& column, std::int64_t first, std::int64_t last) const;

  std::span<const Extended> values_;
  std::vector<Block> blocks_;
};

}  // namespace fuli::chart
