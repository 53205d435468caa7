// SPDX-License-Identifier: GPL-3.0-or-later
// The value axis: which scale a series gets, and where values and ticks stand on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuli/chart/value_scale.h"
#include "support/test_name.h"

namespace fuli::chart {
namespace {

// Checks default_scale's choice between a linear and a logarithmic axis, and how a ValueScale
// places values as fractions from 0 to 1 and labels its ticks. The table shows that the
// logarithmic scale is chosen only when every value is positive and the highest is more than 1000
// times the lowest, even when that quotient overflows. A ValueScale is built from a kind, the
// lowest and highest values, the most ticks and a decimal separator. It may fall back to linear,
// and kind() reports the scale it really uses. The labels helper collects tick texts so that each
// test can compare them whole.
struct DefaultCase {
  std::string name;
  Extended lowest, highest;
  ScaleKind kind;
};

class DefaultScale : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultScale, IsLogarithmicBeyondThreeDecadesOfPositiveValues) {
  EXPECT_EQ(default_scale(GetParam().lowest, GetParam().highest), GetParam().kind);
}

// Exactly 1000 times the lowest stays linear, and any zero or negative value keeps the scale
// linear. The 1e-4000 to 1e4000 row still turns logarithmic, although its quotient overflows.
const DefaultCase kDefaultCases[] = {
    {"ThreeDecadesExactly", 1, 1000, ScaleKind::kLinear},
    {"JustBeyondThreeDecades", 1, 1000.0001L, ScaleKind::kLogarithmic},
    {"WorkedExample", 1050, 1157.625L, ScaleKind::kLinear},
    {"ZeroValue", 0, 1e9L, ScaleKind::kLinear},
    {"NegativeValue", -1, 1e9L, ScaleKind::kLinear},
    {"AllNegative", -1e9L, -1, ScaleKind::kLinear},
    {"QuotientOverflows", 1e-4000L, 1e4000L, ScaleKind::kLogarithmic},
    {"SubnormalLowest", 1e-4940L, 1, ScaleKind::kLogarithmic},
};
INSTANTIATE_TEST_SUITE_P(Table, DefaultScale, ::testing::ValuesIn(kDefaultCases),
                         testing::case_names(kDefaultCases, [](const DefaultCase& c) { return c.name; }));

std::vector<std::string> labels(const ValueScale& scale) {
  std::vector<std::string> out;
  for (const Tick& t : scale.ticks()) out.push_back(t.label);
  return out;
}

// The linear ends are rounded out to 0 and 10 as linear_axis gives them, so 5 stands at 0.5 and
// the tick "2" at 0.2.
TEST(ValueScale, LinearPlacesValuesBetweenRoundEnds) {
  const ValueScale scale(ScaleKind::kLinear, 0, 9.5L, 5, '.');
  EXPECT_DOUBLE_EQ(scale.fraction(0), 0);
  EXPECT_DOUBLE_EQ(scale.fraction(5), 0.5);
  EXPECT_DOUBLE_EQ(scale.fraction(10), 1);
  EXPECT_EQ(labels(scale), (std::vector<std::string>{"0", "2", "4", "6", "8", "10"}));
  EXPECT_DOUBLE_EQ(scale.ticks()[1].fraction, 0.2);
}

// The decades 3 to 6 are spaced evenly, so 1e4, one decade above the low end, stands at 1/3 of the
// axis.
TEST(ValueScale, LogarithmicPlacesDecadesEvenly) {
  const ValueScale scale(ScaleKind::kLogarithmic, 1000, 1e6L, 10, '.');
  EXPECT_EQ(scale.kind(), ScaleKind::kLogarithmic);
  EXPECT_NEAR(scale.fraction(1000), 0, 1e-15);
  EXPECT_NEAR(scale.fraction(1e4L), 1.0 / 3, 1e-15);
  EXPECT_NEAR(scale.fraction(1e6L), 1, 1e-15);
  EXPECT_EQ(labels(scale), (std::vector<std::string>{"1000", "10000", "100000", "1000000"}));
}

// Across the whole range, four ticks put the decades in steps of 5000, and each tick is labelled
// as its power of ten.
TEST(ValueScale, LogarithmicAcrossTheWholeRangeLabelsEveryTick) {
  const ValueScale scale(ScaleKind::kLogarithmic, 1e-4940L, 1.18e4932L, 4, '.');
  EXPECT_EQ(labels(scale), (std::vector<std::string>{"1E-5000", "1", "1E5000"}));
}

// A zero value cannot be placed on a logarithmic axis, so the scale reports linear and places 50
// halfway between 0 and 100.
TEST(ValueScale, LogarithmicWithAZeroValueFallsBackToLinear) {
  const ValueScale scale(ScaleKind::kLogarithmic, 0, 100, 5, '.');
  EXPECT_EQ(scale.kind(), ScaleKind::kLinear);
  EXPECT_DOUBLE_EQ(scale.fraction(50), 0.5);
}

TEST(ValueScale, LabelsTakeTheDecimalSeparator) {
  const ValueScale scale(ScaleKind::kLinear, 0, 1, 2, ',');
  EXPECT_EQ(labels(scale), (std::vector<std::string>{"0", "0,5", "1"}));
}

// The ticks differ only past the fifteenth digit. The test checks only that no two neighbouring
// labels are the same text.
TEST(ValueScale, TicksThatFifteenDigitsCannotTellApartAreLabelledOnce) {
  const ValueScale scale(ScaleKind::kLinear, 1e30L, 1e30L * (1 + 1e-18L), 5, '.');
  const auto all = labels(scale);
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_NE(all[i - 1], all[i]);
}

}  // namespace
}  // namespace fuli::chart
