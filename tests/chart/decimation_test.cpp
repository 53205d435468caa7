// SPDX-License-Identifier: GPL-3.0-or-later
// Min/max decimation against a brute-force model on seeded random series.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "fuli/chart/decimation.h"

namespace fuli::chart {
namespace {

// Every period looked at for every column: the columns as their definition says.
std::vector<Column> brute_force(const std::vector<Extended>& values, int columns) {
  // A period p (1-based) goes to column floor((p-1)*columns/n). With n = 3 and columns = 10 the
  // spans start at 0, 3.33 and 6.67, which gives columns 0, 3 and 6. Columns that get no period
  // are left out, so the result can be shorter than columns.
  std::vector<Column> out;
  const auto n = std::int64_t(values.size());
  for (int c = 0; c < columns; ++c) {
    Column column;
    column.index = c;
    bool any = false;
    for (std::int64_t p = 1; p <= n; ++p) {
      // The column a period belongs to, from the pixel span it covers.
      const long double left = (long double)(p - 1) * columns / n;
      if (!(left >= c && left < c + 1)) continue;
      const Extended v = values[std::size_t(p - 1)];
      if (!any) {
        column.first_period = column.lowest_period = column.highest_period = p;
        column.first = column.lowest = column.highest = v;
        any = true;
      }
      // Strict comparisons keep the earliest period when values tie, so the model fixes which
      // period decimate must report for lowest and highest.
      if (v < column.lowest) column.lowest = v, column.lowest_period = p;
      if (v > column.highest) column.highest = v, column.highest_period = p;
      column.last = v;
      column.last_period = p;
    }
    if (any) out.push_back(column);
  }
  return out;
}

void expect_same(const std::vector<Column>& got, const std::vector<Column>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].index, want[i].index);
    EXPECT_EQ(got[i].first_period, want[i].first_period);
    EXPECT_EQ(got[i].last_period, want[i].last_period);
    EXPECT_EQ(got[i].first, want[i].first);
    EXPECT_EQ(got[i].last, want[i].last);
    EXPECT_EQ(got[i].lowest, want[i].lowest);
    EXPECT_EQ(got[i].highest, want[i].highest);
    EXPECT_EQ(got[i].lowest_period, want[i].lowest_period);
    EXPECT_EQ(got[i].highest_period, want[i].highest_period);
  }
}

TEST(Decimation, MatchesTheBruteForceModelOnRandomSeries) {
  // A fixed seed makes every round repeatable. Lengths from 0 mean the empty series is tested, and
  // column counts up to 900 are often more than the periods.
  std::mt19937_64 random(20261218);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 3000)(random);
    const int columns = std::uniform_int_distribution<int>(1, 900)(random);
    // Few distinct values, so that ties between lowest and highest occur.
    std::uniform_int_distribution<int> value(-20, 20);
    std::vector<Extended> values(length);
    // Only 41 distinct values occur, each an integer scaled by 1e300, so ties between values are
    // frequent.
    for (auto& v : values) v = Extended(value(random)) * 1e300L;
    expect_same(decimate(values, columns), brute_force(values, columns));
  }
}

TEST(Decimation, IndexGivesTheSameColumnsAtEveryWidth) {
  std::mt19937_64 random(1812);
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 20000)(random);
    std::uniform_int_distribution<int> value(-20, 20);
    std::vector<Extended> values(length);
    for (auto& v : values) v = Extended(value(random));
    // One index is built per series and then queried at several widths; each query must match a
    // fresh decimate at that width.
    const DecimationIndex index(values);
    for (const int columns : {1, 7, 64, 333, 1000, 4096}) {
      SCOPED_TRACE(columns);
      expect_same(index.decimate(columns), decimate(values, columns));
    }
  }
}

TEST(Decimation, KeepsASinglePeakAtEveryWidth) {
  std::vector<Extended> values(100000, 1);
  // A single peak among 100000 equal values: at each width from 1 to 1000 in steps of 37, the
  // largest column highest must still be the peak, whichever column holds it.
  values[77777] = 1e100L;
  for (int columns = 1; columns <= 1000; columns += 37) {
    Extended highest = 0;
    for (const Column& c : decimate(values, columns)) highest = std::max(highest, c.highest);
    EXPECT_EQ(highest, 1e100L) << columns;
  }
}

TEST(Decimation, FewerPeriodsThanColumnsGiveAColumnEach) {
  const std::vector<Extended> values = {3, 1, 2};
  const auto columns = decimate(values, 10);
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[0].index, 0);
  // Period 2 starts at 1*10/3 = 3.33, in column 3; period 3 starts at 6.67, in column 6.
  EXPECT_EQ(columns[1].index, 3);
  EXPECT_EQ(columns[2].index, 6);
  EXPECT_EQ(columns[1].first, 1);
}

TEST(Decimation, LargestCountFitsTheColumnArithmetic) {
  // For the last period, (p-1)*columns is 2147483646*4096, about 8.8e12, which is far beyond a
  // 32-bit int. The largest count must still map to the two end columns.
  EXPECT_EQ(column_of_period(2147483647, 2147483647, 4096), 4095);
  EXPECT_EQ(column_of_period(1, 2147483647, 4096), 0);
}

}  // namespace
}  // namespace fuli::chart
