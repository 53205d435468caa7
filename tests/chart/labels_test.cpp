// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's texts: the readout is the pane's line, the title names the inputs.
#include <gtest/gtest.h>

#include <string>

#include "fuli/chart/labels.h"
#include "fuli/gbk.h"
#include "fuli/simulation.h"
#include "support/test_name.h"

namespace fuli::chart {
namespace {

struct RunCase {
  std::string name;
  RunInputs inputs;  // unit in UTF-8, converted by the test
};

class ReadoutText : public ::testing::TestWithParam<RunCase> {};

// The table keeps units in UTF-8 so they can be read; the run and readout_text both take the GBK
// form, so the unit is converted before either sees it.
TEST_P(ReadoutText, IsThePanesLineForEveryPeriod) {
  RunInputs inputs = GetParam().inputs;
  inputs.unit = utf8_to_gbk(inputs.unit);
  Simulation run(inputs);
  int lines = 0;
  while (const auto line = run.next()) {
    // The total line is not a period's line, so the per-period comparison stops there.
    if (line->is_total) break;
    EXPECT_EQ(readout_text(line->period, inputs.unit, line->value, inputs.decimal_separator), line->text);
    ++lines;
  }
  // Without this, a run that yields no period lines would pass without checking anything.
  EXPECT_GT(lines, 0);
}

// The cases cover a comma separator, a tiny principal that keeps shrinking over 2000 periods, a
// negative rate that alternates the sign, an empty unit, and markup characters in the unit.
const RunCase kRunCases[] = {
    {"WorkedExample", {"1000", "0.05", "3", "年", '.'}},
    {"CommaSeparator", {"1000,5", "0,05", "40", "个月", ','}},
    {"Shrinking", {"1e-3000", "-0.9", "2000", "日", '.'}},
    {"Alternating", {"-7", "-2.5", "30", "", '.'}},
    {"UnitWithMarkup", {"1", "1", "10", "<a&b>", '.'}},
};
INSTANTIATE_TEST_SUITE_P(Table, ReadoutText, ::testing::ValuesIn(kRunCases),
                         testing::case_names(kRunCases, [](const RunCase& c) { return c.name; }));

TEST(DecadeLabel, IsTheResultNumberFormWithinTheNormalRange) {
  // Exponents 0, -3 and 14 print as plain digits (with the given separator, as in "0,001"); -5 and
  // 4900 print as 1E followed by the exponent.
  EXPECT_EQ(decade_label(0, '.'), "1");
  EXPECT_EQ(decade_label(-3, ','), "0,001");
  EXPECT_EQ(decade_label(-5, '.'), "1E-5");
  EXPECT_EQ(decade_label(14, '.'), "100000000000000");
  EXPECT_EQ(decade_label(4900, '.'), "1E4900");
}

TEST(DecadeLabel, KeepsTheScientificLayoutBeyondTheNormalRange) {
  // These exponents lie past the extended type's normal range (about ±4932), yet they keep the
  // same 1E layout.
  EXPECT_EQ(decade_label(-4940, '.'), "1E-4940");
  EXPECT_EQ(decade_label(5000, '.'), "1E5000");
}

// The unit is converted to GBK because title_text works in GBK; the tests convert its result back
// to UTF-8 for comparison.
RunInputs worked_example() { return RunInputs{"1000", "0.05", "3", utf8_to_gbk("年"), '.'}; }

TEST(TitleText, NamesTheInputsAsTheWindowLabelsThem) {
  EXPECT_EQ(gbk_to_utf8(title_text(worked_example(), SeriesRun{3, 3, SeriesEnd::kComplete})),
            "基数：1000  利率：0.05  时间：3  单位：年");
}

TEST(TitleText, SaysWhereAnOverflowEndsTheChart) {
  // SeriesRun's second field is the last period charted. With 2, the title names period 2; with 0,
  // it says that no finite value exists.
  EXPECT_EQ(gbk_to_utf8(title_text(worked_example(), SeriesRun{3, 2, SeriesEnd::kOverflow})),
            "基数：1000  利率：0.05  时间：3  单位：年（溢出，图止于第2年）");
  EXPECT_EQ(gbk_to_utf8(title_text(worked_example(), SeriesRun{3, 0, SeriesEnd::kOverflow})),
            "基数：1000  利率：0.05  时间：3  单位：年（溢出，无有限值）");
}

TEST(TitleText, SaysWhereACutRunEndsTheChart) {
  EXPECT_EQ(gbk_to_utf8(title_text(worked_example(), SeriesRun{3, 1, SeriesEnd::kCut})),
            "基数：1000  利率：0.05  时间：3  单位：年（图止于第1年）");
}

}  // namespace
}  // namespace fuli::chart
