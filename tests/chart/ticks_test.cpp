// SPDX-License-Identifier: GPL-3.0-or-later
// Round-number ticks: tables of spans and the steps and ends they get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuli/chart/ticks.h"
#include "fuli/number_forms.h"
#include "support/test_name.h"

namespace fuli::chart {
namespace {

// Checks the tick helpers (round_step, linear_axis, decade_axis and period_ticks) against tables
// of inputs and expected results, one parameterised suite per helper, each row named through
// case_names. Every Extended result is rendered with '.' as the separator by text before it is
// compared, so an expected value is written as the program prints it, for example "5E-301". The
// single-case tests cover inputs a table cannot state as a text: a subnormal span, an end past the
// largest value and a span too narrow to step.
std::string text(Extended v) { return render_result_number(v, '.'); }

// Turns a whole tick list into texts, so a failing comparison shows every label on both sides at
// once.
std::vector<std::string> texts(const std::vector<Extended>& values) {
  std::vector<std::string> out;
  for (const Extended v : values) out.push_back(text(v));
  return out;
}

// One row: a span to cover, the most steps allowed across it and the step expected, as text.
struct StepCase {
  std::string name;
  Extended span;
  int most;
  std::string step;
};

class RoundStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(RoundStep, IsTheSmallestOneTwoOrFiveTimesAPowerOfTenThatFits) {
  EXPECT_EQ(text(round_step(GetParam().span, GetParam().most)), GetParam().step);
}

// Worked row: a span of 10 in at most 9 steps rules out 1 (10 steps), and 2 gives 5 steps, so the
// step is "2". For 3000 in 7, 200 gives 15 steps and 500 gives 6, so the step is "500".
const StepCase kStepCases[] = {
    {"ThreeThousandInSeven", 3000, 7, "500"},
    {"TenInTen", 10, 10, "1"},
    {"TenInNine", 10, 9, "2"},
    {"TenInFour", 10, 4, "5"},
    {"OneTenthInFive", 0.1L, 5, "0.02"},
    {"TinySpan", 3e-300L, 6, "5E-301"},
    {"NearTheLargestValue", 1.1e4932L, 5, "5E4931"},
};
INSTANTIATE_TEST_SUITE_P(Table, RoundStep, ::testing::ValuesIn(kStepCases),
                         testing::case_names(kStepCases, [](const StepCase& c) { return c.name; }));

// A span far below the normal range cannot go into a table as text. The test asks only that the
// step stays above zero and that the span still fits into at most 2 steps of it.
TEST(RoundStep, SubnormalSpanGetsAStepAboveZero) {
  const Extended span = 1e-4940L;
  const Extended step = round_step(span, 2);
  EXPECT_GT(step, 0);
  EXPECT_LE(span / step, 2);
}

// axis_low and axis_high are the expected rounded ends as text, and ticks every expected tick from
// low to high.
struct LinearCase {
  std::string name;
  Extended low, high;
  int most;
  std::string axis_low, axis_high;
  std::vector<std::string> ticks;
};

class LinearAxisTable : public ::testing::TestWithParam<LinearCase> {};

TEST_P(LinearAxisTable, EndsAndTicksAreMultiplesOfTheStep) {
  const LinearCase& c = GetParam();
  const LinearAxis axis = linear_axis(c.low, c.high, c.most);
  EXPECT_EQ(text(axis.low), c.axis_low);
  EXPECT_EQ(text(axis.high), c.axis_high);
  EXPECT_EQ(texts(axis.ticks), c.ticks);
}

// The ends move outward to multiples of the step: in BothSigns the step is 2, so -3 goes down to
// -4 and 7 goes up to 8. A single value gets 0 as its other end, and all zeros get the range 0 to
// 1.
const LinearCase kLinearCases[] = {
    {"WorkedExample", 1050, 1157.625L, 5, "1050", "1200", {"1050", "1100", "1150", "1200"}},
    {"FromZero", 0, 9.5L, 5, "0", "10", {"0", "2", "4", "6", "8", "10"}},
    {"BothSigns", -3, 7, 5, "-4", "8", {"-4", "-2", "0", "2", "4", "6", "8"}},
    {"OneValueGetsZero", 5, 5, 5, "0", "5", {"0", "1", "2", "3", "4", "5"}},
    {"OneNegativeValue", -5, -5, 5, "-5", "0", {"-5", "-4", "-3", "-2", "-1", "0"}},
    {"AllZero", 0, 0, 2, "0", "1", {"0", "0.5", "1"}},
    {"FractionsNeedNoRepair", 0.1L, 0.3L, 2, "0", "0.4", {"0", "0.2", "0.4"}},
    {"BothSignsNearTheLargestValue", -1e4932L, 1e4932L, 5, "-1E4932", "1E4932",
     {"-1E4932", "-5E4931", "0", "5E4931", "1E4932"}},
};
INSTANTIATE_TEST_SUITE_P(Table, LinearAxisTable, ::testing::ValuesIn(kLinearCases),
                         testing::case_names(kLinearCases, [](const LinearCase& c) { return c.name; }));

// Here the step is 1E4932, because 5E4931 would need 2.36 steps, more than the 2 allowed. The next
// multiple, 2E4932, is past the largest value, so the high end stays at 1.18e4932 itself, and the
// ticks stop at 0 and 1E4932.
TEST(LinearAxis, EndBeyondTheLargestValueStaysAtTheValue) {
  const LinearAxis axis = linear_axis(0, 1.18e4932L, 2);
  EXPECT_EQ(axis.high, 1.18e4932L);
  EXPECT_EQ(texts(axis.ticks), (std::vector<std::string>{"0", "1E4932"}));
}

// The two ends differ only in their last few digits, so the steps cannot be told apart. The axis
// must still end with a non-empty tick list of at most 8 entries.
TEST(LinearAxis, SpanTooNarrowToStepStillEnds) {
  const LinearAxis axis = linear_axis(1e30L, 1e30L * (1 + 1e-18L), 5);
  EXPECT_FALSE(axis.ticks.empty());
  EXPECT_LE(axis.ticks.size(), 8u);
}

// Unlike LinearCase, the ends and ticks here are whole powers of ten given by their exponents:
// 1050 to 5e6 becomes 3 to 7, that is 10^3 to 10^7.
struct DecadeCase {
  std::string name;
  Extended low, high;
  int most;
  int axis_low, axis_high;
  std::vector<int> ticks;
};

class DecadeAxisTable : public ::testing::TestWithParam<DecadeCase> {};

TEST_P(DecadeAxisTable, EndsAndTicksAreRoundNumbersOfDecades) {
  const DecadeCase& c = GetParam();
  const DecadeAxis axis = decade_axis(c.low, c.high, c.most);
  EXPECT_EQ(axis.low, c.axis_low);
  EXPECT_EQ(axis.high, c.axis_high);
  EXPECT_EQ(axis.ticks, c.ticks);
}

// With at most 5 ticks, 1 to 1e9 spans 9 decades, so the decades go in steps of 2, from exponent 0
// up to 10. Two values within one decade, 2 and 3, still get the two ends 0 and 1.
const DecadeCase kDecadeCases[] = {
    {"FourDecades", 1050, 5e6L, 10, 3, 7, {3, 4, 5, 6, 7}},
    {"ExactPowersAreEnds", 1000, 1e6L, 10, 3, 6, {3, 4, 5, 6}},
    {"WithinOneDecade", 2, 3, 10, 0, 1, {0, 1}},
    {"BelowOne", 1e-5L, 0.5L, 10, -5, 0, {-5, -4, -3, -2, -1, 0}},
    {"WholeRangeInFewTicks", 1e-4940L, 1.18e4932L, 8, -6000, 6000, {-6000, -4000, -2000, 0, 2000, 4000, 6000}},
    {"TwoDecadeSteps", 1, 1e9L, 5, 0, 10, {0, 2, 4, 6, 8, 10}},
};
INSTANTIATE_TEST_SUITE_P(Table, DecadeAxisTable, ::testing::ValuesIn(kDecadeCases),
                         testing::case_names(kDecadeCases, [](const DecadeCase& c) { return c.name; }));

// ticks are the period numbers expected to carry a tick. They start at the step, not at zero, as
// 30 periods with at most 7 ticks give 5, 10, …, 30.
struct PeriodCase {
  std::string name;
  std::int64_t periods;
  int most;
  std::vector<std::int64_t> ticks;
};

class PeriodTicks : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodTicks, AreRoundPeriodNumbersWithinTheCount) {
  EXPECT_EQ(period_ticks(GetParam().periods, GetParam().most), GetParam().ticks);
}

// With the largest int count and at most 5 ticks, the step is 500000000. The ticks stop at
// 2000000000, because the next multiple would pass the count. A count of zero gives no ticks.
const PeriodCase kPeriodCases[] = {
    {"None", 0, 5, {}},
    {"One", 1, 5, {1}},
    {"ThreeEach", 3, 5, {1, 2, 3}},
    {"ThirtyByFive", 30, 7, {5, 10, 15, 20, 25, 30}},
    {"LargestCount", 2147483647, 5, {500000000, 1000000000, 1500000000, 2000000000}},
};
INSTANTIATE_TEST_SUITE_P(Table, PeriodTicks, ::testing::ValuesIn(kPeriodCases),
                         testing::case_names(kPeriodCases, [](const PeriodCase& c) { return c.name; }));

}  // namespace
}  // namespace fuli::chart
