// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's series: the pane's values, ended where the pane's lines end.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "fuli/chart/series.h"
#include "fuli/failure.h"
#include "fuli/number_forms.h"
#include "fuli/simulation.h"

namespace fuli::chart {
namespace {

constexpr std::int64_t kAll = std::numeric_limits<std::int64_t>::max();

RunInputs inputs(std::string principal, std::string rate, std::string count) {
  return RunInputs{std::move(principal), std::move(rate), std::move(count), "\xC4\xEA", '.'};
}

// 70000 periods go far past the pane's visible length; ASSERT stops at the first period that
// differs, and the period is named in the message.
TEST(Series, ValuesAreThePanesValuesBitForBit) {
  const RunInputs in = inputs("1000", "0.05", "70000");
  const Series series = compute_series(in, kAll);
  Simulation pane(in);
  std::size_t i = 0;
  while (const auto line = pane.next()) {
    if (line->is_total) break;
    ASSERT_LT(i, series.values.size());
    // Compared as numbers and as the pane writes them.
    ASSERT_EQ(series.values[i], line->value) << "period " << i + 1;
    ++i;
  }
  EXPECT_EQ(i, series.values.size());
  EXPECT_EQ(series.run.end, SeriesEnd::kComplete);
  EXPECT_EQ(series.run.period_count, 70000);
}

TEST(Series, OverflowEndsAtTheLastFinitePeriod) {
  // 2^16383 is finite, 2^16384 is not: the pane's last line is period 16383.
  const Series series = compute_series(inputs("1", "1", "20000"), kAll);
  EXPECT_EQ(series.run.end, SeriesEnd::kOverflow);
  // The factor is 2 (rate 1) from a principal of 1, so period p holds 2^p.
  EXPECT_EQ(series.run.periods, 16383);
  ASSERT_EQ(series.values.size(), 16383u);
  // The last finite value prints with 15 significant digits in E form.
  EXPECT_EQ(render_result_number(series.values.back(), '.'), "5.94865747678616E4931");
}

TEST(Series, OverflowOfTheFirstValueLeavesNoValue) {
  // Period 1's value, 1e4932 doubled, is already beyond the extended range, so not even the first
  // period is charted.
  const Series series = compute_series(inputs("1e4932", "1", "5"), kAll);
  EXPECT_EQ(series.run.end, SeriesEnd::kOverflow);
  EXPECT_TRUE(series.values.empty());
}

TEST(Series, LimitKeepsThePeriodsThatReachedThePane) {
  // A limit of 2 on a 3-period run keeps the 2 periods that reached the pane and marks the run as
  // cut.
  const Series series = compute_series(inputs("1000", "0.05", "3"), 2);
  EXPECT_EQ(series.run.end, SeriesEnd::kCut);
  EXPECT_EQ(series.values.size(), 2u);
}

TEST(Series, LimitRightAtTheOverflowEndsByTheOverflow) {
  // The pane took every line up to the overflow: the chart says why it ends.
  EXPECT_EQ(compute_series(inputs("1", "1", "20000"), 16383).run.end, SeriesEnd::kOverflow);
  EXPECT_EQ(compute_series(inputs("1", "1", "20000"), 16382).run.end, SeriesEnd::kCut);
  EXPECT_EQ(compute_series(inputs("1000", "0.05", "3"), 3).run.end, SeriesEnd::kComplete);
}

TEST(Series, CountOfZeroOrBelowHasNoValues) {
  for (const char* count : {"0", "-5"}) {
    // A count of zero or below succeeds even though "x" and "y" are not numbers, so the principal
    // and rate are not rejected when there is nothing to compute.
    const Series series = compute_series(inputs("x", "y", count), kAll);
    EXPECT_EQ(series.run.end, SeriesEnd::kComplete) << count;
    EXPECT_TRUE(series.values.empty()) << count;
  }
}

TEST(Series, RejectedTextFailsWithTheRunsMessage) {
  const struct {
    RunInputs in;
    std::string message;
  } cases[] = {
      {inputs("1", "1", "x"), "'x' is not a valid integer value"},
      {inputs("1", "r", "3"), "'r' is not a valid floating point value"},
      {inputs("p", "1", "3"), "'p' is not a valid floating point value"},
      {inputs("p", "r", "3"), "'r' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    try {
      compute_series(c.in, kAll);
      // Reached only when no Failure was thrown; the expected message is given as the failure
      // text.
      ADD_FAILURE() << c.message;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.message(), c.message);
    }
  }
}

}  // namespace
}  // namespace fuli::chart
