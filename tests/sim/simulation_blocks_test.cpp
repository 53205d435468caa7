// SPDX-License-Identifier: GPL-3.0-or-later
// The lines a block at a time, straight into the caller's buffer, in code page
// 936 or UTF-8: the same bytes as the lines one at a time, converted whole.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fuli/failure.h"
#include "fuli/gbk.h"
#include "fuli/simulation.h"

namespace {

struct Blocks {
  std::string text;
  std::optional<std::string> failure;
  std::int64_t periods_done = 0;
};

Blocks append_all(const fuli::RunInputs& inputs, const fuli::LineForm& form) {
  Blocks out;
  fuli::Simulation simulation(inputs, form);
  try {
    while (simulation.append_lines(out.text) != 0) {
    }
  } catch (const fuli::Failure& failure) {
    out.failure = failure.message();
  }
  out.periods_done = simulation.periods_done();
  return out;
}

struct Case {
  const char* name;
  fuli::RunInputs inputs;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SimulationBlocks : public testing::TestWithParam<Case> {};

// Each line one at a time in code page 936 is the reference; the blocks must
// give the same lines, each with its line end, converted as a whole line.
TEST_P(SimulationBlocks, SameBytesAsLineByLineInBothEncodings) {
  const fuli::RunResult reference = fuli::run_to_completion(GetParam().inputs);
  std::string gbk, utf8;
  for (const std::string& line : reference.lines) {
    gbk += line + "\r\n";
    utf8 += fuli::gbk_to_utf8(line) + "\n";
  }
  const Blocks in_gbk = append_all(GetParam().inputs, {fuli::LineEncoding::CodePage936, "\r\n"});
  const Blocks in_utf8 = append_all(GetParam().inputs, {fuli::LineEncoding::Utf8, "\n"});
  EXPECT_EQ(in_gbk.text, gbk);
  EXPECT_EQ(in_utf8.text, utf8);
  EXPECT_EQ(in_gbk.failure, reference.failure);
  EXPECT_EQ(in_utf8.failure, reference.failure);
}

// The values alone are the period lines' values, bit for bit, with the same
// failure after them; the total line has no value among them.
TEST_P(SimulationBlocks, ValuesAloneAreThePeriodLinesValues) {
  std::vector<fuli::Extended> reference;
  std::optional<std::string> reference_failure;
  fuli::Simulation lines(GetParam().inputs);
  try {
    while (const auto line = lines.next()) {
      if (!line->is_total) reference.push_back(line->value);
    }
  } catch (const fuli::Failure& failure) {
    reference_failure = failure.message();
  }
  std::vector<fuli::Extended> values;
  std::optional<std::string> failure;
  fuli::Simulation simulation(GetParam().inputs);
  try {
    while (simulation.append_values(values) != 0) {
    }
  } catch (const fuli::Failure& caught) {
    failure = caught.message();
  }
  ASSERT_EQ(values.size(), reference.size());
  for (std::size_t i = 0; i < values.size(); ++i) ASSERT_EQ(values[i], reference[i]) << "period " << i + 1;
  EXPECT_EQ(failure, reference_failure);
  EXPECT_EQ(simulation.periods_done(), std::int64_t(values.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SimulationBlocks,
    testing::Values(
        Case{"WorkedExample", {"1000", "0.05", "3", "\xC4\xEA", '.'}},
        Case{"ZeroPeriods", {"", "", "0", "\xC4\xEA", '.'}},
        Case{"BadCount", {"1", "1", "x", "\xC4\xEA", '.'}},
        Case{"BadRate", {"1", "x", "3", "\xC4\xEA", '.'}},
        // Period numbers gain digits inside a block, and cross 2^16.
        Case{"ManyPeriods", {"1000", "0.00001", "70000", "\xD4\xC2", '.'}},
        Case{"TotalOverflowsAfterPeriod16383", {"1", "1", "20000", "\xC4\xEA", '.'}},
        Case{"PowerOverflows", {"1e4000", "1", "20", "", '.'}},
        Case{"DownToZero", {"1", "-0.5", "16500", "weeks", '.'}},
        Case{"LargeMagnitudes", {"-1e4000", "1e-9", "600", "\xC8\xD5", ','}},
        Case{"CommaAndSmallValues", {"0,001", "-0,3", "40", "\xC4\xEA", ','}},
        Case{"TotalTextAsTyped", {"1", "0", " $1F", "\xC4\xEA", '.'}},
        // A unit that is not whole characters: a lone lead byte takes the
        // next byte along only when the line is converted as a whole.
        Case{"UnitEndsInLeadByte", {"1", "0", "3", "a\xB5", '.'}},
        Case{"UnitOfInvalidBytes", {"1", "0", "3", "\x80\xFF\x81", '.'}},
        Case{"LongUnit", {"1", "0.5", "40", std::string(70000, 'u'), '.'}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimulationBlocks, FailureComesAfterTheLinesBeforeIt) {
  fuli::Simulation simulation({"1", "1", "20000", "", '.'}, {fuli::LineEncoding::CodePage936, "\n"});
  std::string out;
  std::size_t lines = 0;
  try {
    for (;;) lines += simulation.append_lines(out);
  } catch (const fuli::Failure& failure) {
    EXPECT_EQ(failure.message(), "Floating point overflow");
  }
  EXPECT_EQ(simulation.periods_done(), 16383);
  EXPECT_TRUE(out.ends_with("\xB5\xDA" "16383\xCA\xD5\xD2\xE6=:5.94865747678616E4931\n")) << out.substr(out.size() - 60);
  EXPECT_EQ(simulation.append_lines(out), 0u);
  EXPECT_LT(lines, 16383u);  // the call that reached the failure threw instead of counting
}

TEST(SimulationBlocks, EachCallAppendsABoundedBlock) {
  fuli::Simulation simulation({"1", "0", "2147483647", "", '.'}, {fuli::LineEncoding::Utf8, "\n"});
  std::string out;
  std::int64_t periods = 0;
  for (int call = 0; call < 100; ++call) {
    const std::size_t lines = simulation.append_lines(out);
    ASSERT_GE(lines, 1u);
    ASSERT_LE(lines, 1000u);
    periods += std::int64_t(lines);
    ASSERT_EQ(simulation.periods_done(), periods);
  }
  EXPECT_EQ(simulation.period_count(), 2147483647);
  EXPECT_TRUE(out.starts_with("\xE7\xAC\xAC" "1\xE6\x94\xB6\xE7\x9B\x8A=:1\n"));
}

}  // namespace
