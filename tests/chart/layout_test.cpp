// SPDX-License-Identifier: GPL-3.0-or-later
// The laid-out chart: the curve through each column's values, the empty
// chart's axes, and the readout's hit test and keys.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

#include "fuli/chart/chart.h"
#include "fuli/chart/readout.h"
#include "support/test_name.h"

namespace fuli::chart {
namespace {

// Passing the largest count as the limit means the series is never cut short.
constexpr std::int64_t kAll = std::numeric_limits<std::int64_t>::max();

Series series_of(std::string principal, std::string rate, std::string count) {
  return compute_series(RunInputs{std::move(principal), std::move(rate), std::move(count), "\xC4\xEA", '.'}, kAll);
}

TEST(Layout, CurveVisitsEachColumnsValuesInPeriodOrder) {
  // Growth factor -1.001: the values alternate in sign, so every column holds
  // both a lowest and a highest value apart from its first and last.
  const Series series = series_of("1", "-2.001", "50000");
  const int width = 640, height = 400;
  const ChartScene scene = scene_of(series, std::nullopt, width, height);
  const Rect plot = plot_area(width, height, {});
  // The test rebuilds the columns and scale from the same plot area, so the expected curve points
  // are computed apart from scene_of.
  const auto columns = decimate(series.values, plot_columns(plot));
  ChartContent content;
  content.periods = std::int64_t(series.values.size());
  take_range(content, columns);
  const ValueScale scale = value_scale_of(content, std::nullopt, plot, {});
  // The expected points below assume a linear scale, which the scene picked by itself
  // (std::nullopt) for this alternating series.
  ASSERT_EQ(scene.scale, ScaleKind::kLinear);

  std::size_t point = 0;
  for (const Column& c : columns) {
    // A column's four points are sorted by period and deduplicated by period, so a period that is
    // both first and lowest is drawn only once. The curve must list the remaining points in that
    // order.
    std::vector<std::pair<std::int64_t, Extended>> expected = {
        {c.first_period, c.first}, {c.lowest_period, c.lowest}, {c.highest_period, c.highest}, {c.last_period, c.last}};
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }),
                   expected.end());
    for (const auto& [period, value] : expected) {
      ASSERT_LT(point, scene.curve.size());
      // Every point of a column sits at the column's pixel centre: plot.left + index + 0.5.
      EXPECT_DOUBLE_EQ(scene.curve[point].x, plot.left + c.index + 0.5);
      EXPECT_DOUBLE_EQ(scene.curve[point].y, y_of_value(value, scale, plot));
      ++point;
    }
  }
  // No points may follow the last column's points.
  EXPECT_EQ(point, scene.curve.size());
  // With 50000 periods, far more than a 640-pixel plot has columns, every plot column holds a
  // period.
  EXPECT_EQ(columns.size(), std::size_t(plot_columns(plot)));
}

TEST(Layout, DefaultScaleIsLogarithmicForLongGrowth) {
  EXPECT_EQ(scene_of(series_of("1000", "0.05", "1000"), std::nullopt, 400, 300).scale, ScaleKind::kLogarithmic);
  // An explicit scale overrides the default. A zero principal gives only zero values, which a
  // logarithmic scale cannot show, so linear is used even when logarithmic is asked for.
  EXPECT_EQ(scene_of(series_of("1000", "0.05", "1000"), ScaleKind::kLinear, 400, 300).scale, ScaleKind::kLinear);
  EXPECT_EQ(scene_of(series_of("0", "0.05", "1000"), ScaleKind::kLogarithmic, 400, 300).scale, ScaleKind::kLinear);
}

TEST(Layout, CountOfZeroGivesAxesWithoutACurve) {
  const ChartScene scene = scene_of(series_of("1000", "0.05", "0"), std::nullopt, 400, 300);
  EXPECT_TRUE(scene.curve.empty());
  EXPECT_TRUE(scene.period_marks.empty());
  ASSERT_GE(scene.value_marks.size(), 2u);
  // With no values, the value axis still runs from 0 to 1 and the plot keeps a nonzero size.
  EXPECT_EQ(scene.value_marks.front().label, "0");
  EXPECT_EQ(scene.value_marks.back().label, "1");
  EXPECT_GT(scene.plot.right, scene.plot.left);
  EXPECT_GT(scene.plot.bottom, scene.plot.top);
}

TEST(Layout, TinyWindowStillHasAPlot) {
  const ChartScene scene = scene_of(series_of("1000", "0.05", "30"), std::nullopt, 1, 1);
  // Even a 1-by-1 window must leave at least one pixel of plot each way.
  EXPECT_GE(scene.plot.right - scene.plot.left, 1);
  EXPECT_GE(scene.plot.bottom - scene.plot.top, 1);
}

TEST(Readout, PeriodAtIsTheInverseOfItsX) {
  const Rect plot = plot_area(700, 400, {});
  std::mt19937_64 random(7);
  for (const std::int64_t periods : {std::int64_t{1}, std::int64_t{3}, std::int64_t{600}, std::int64_t{2000000},
                                     std::int64_t{2147483647}}) {
    for (int i = 0; i < 200; ++i) {
      const std::int64_t p = std::uniform_int_distribution<std::int64_t>(1, periods)(random);
      // The round trip goes from period to x and back to period; the counts reach 2147483647 to
      // test the arithmetic at the largest count.
      const std::int64_t found = period_at(x_of_period(p, periods, plot), periods, plot);
      // Within a column the pointer cannot tell periods apart: it finds one
      // in the same column.
      EXPECT_EQ(column_of_period(found, periods, plot_columns(plot)),
                column_of_period(p, periods, plot_columns(plot)));
      // With fewer periods than columns, each period has a column of its own, so the round trip
      // must give back the exact period.
      if (periods < plot_columns(plot)) {
        EXPECT_EQ(found, p);
      }
    }
  }
}

TEST(Readout, PointerOutsideThePlotPicksTheNearestEnd) {
  const Rect plot = plot_area(700, 400, {});
  // A pointer far to either side clamps to the first or last period; with 0 periods there is no
  // period, and 0 is returned.
  EXPECT_EQ(period_at(-1e9, 500, plot), 1);
  EXPECT_EQ(period_at(1e9, 500, plot), 500);
  EXPECT_EQ(period_at(100, 0, plot), 0);
}

struct KeyCase {
  std::string name;
  std::int64_t current;
  ReadoutKey key;
  std::int64_t periods, expected;
};

class ReadoutKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ReadoutKeys, MoveThePeriodWithinTheSeries) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(period_after_key(c.current, c.key, c.periods), c.expected);
}

// A current of 0 means no period is selected. A page is a tenth of the periods (10 of 100) and at
// least one (3 periods step by 1). Every move stops at 1 and at periods.
const KeyCase kKeyCases[] = {
    {"RightFromNoneGoesToTheLast", 0, ReadoutKey::kRight, 100, 100},
    {"LeftFromNoneGoesToTheFirst", 0, ReadoutKey::kLeft, 100, 1},
    {"Left", 50, ReadoutKey::kLeft, 100, 49},
    {"Right", 50, ReadoutKey::kRight, 100, 51},
    {"LeftStopsAtTheFirst", 1, ReadoutKey::kLeft, 100, 1},
    {"RightStopsAtTheLast", 100, ReadoutKey::kRight, 100, 100},
    {"Home", 50, ReadoutKey::kHome, 100, 1},
    {"End", 50, ReadoutKey::kEnd, 100, 100},
    {"PageDownIsATenth", 50, ReadoutKey::kPageDown, 100, 60},
    {"PageUpIsATenth", 50, ReadoutKey::kPageUp, 100, 40},
    {"PageUpStopsAtTheFirst", 5, ReadoutKey::kPageUp, 100, 1},
    {"PageInFewPeriodsIsOne", 2, ReadoutKey::kPageDown, 3, 3},
    {"NoPeriods", 0, ReadoutKey::kEnd, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Table, ReadoutKeys, ::testing::ValuesIn(kKeyCases),
                         testing::case_names(kKeyCases, [](const KeyCase& c) { return c.name; }));

}  // namespace
}  // namespace fuli::chart
