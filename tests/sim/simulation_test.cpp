// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "fuli/failure.h"
#include "fuli/gbk.h"
#include "fuli/simulation.h"

namespace {

using Lines = std::vector<std::string>;

// Takes the unit in UTF-8 so tests can write it readably, converts it to code page 936 for the
// inputs, and returns every line produced together with any failure message; the unit defaults to
// 年 and the separator to a point.
fuli::RunResult run(const std::string& principal, const std::string& rate, const std::string& periods,
                    const std::string& unit_utf8 = "年", char separator = '.') {
  return fuli::run_to_completion({principal, rate, periods, fuli::utf8_to_gbk(unit_utf8), separator});
}

// Converts each code-page-936 line to UTF-8 so results can be compared with the readable strings
// written in the tests.
Lines utf8(const Lines& gbk) {
  Lines out;
  for (const auto& line : gbk) out.push_back(fuli::gbk_to_utf8(line));
  return out;
}

// Growth factor 1.05: 1000×1.05 = 1050, ×1.05² = 1102.5, ×1.05³ = 1157.625, and the total line
// sums them to 3310.125, so three period lines are followed by one total line.
TEST(Simulation, WorkedExampleYieldsFourLines) {
  const auto result = run("1000", "0.05", "3");
  EXPECT_FALSE(result.failure);
  EXPECT_EQ(utf8(result.lines), (Lines{"第1年收益=:1050", "第2年收益=:1102.5", "第3年收益=:1157.625",
                                       "3年总计收益=:3310.125"}));
}

// Compares the raw bytes with no conversion, so the output encoding itself is checked, not just
// the text; with rate 0 each period stays at 5 and the total is 10.
TEST(Simulation, LinesAreCodePage936Bytes) {
  const auto result = run("5", "0", "2");
  ASSERT_EQ(result.lines.size(), 3u);
  EXPECT_EQ(result.lines[0], "\xB5\xDA" "1\xC4\xEA\xCA\xD5\xD2\xE6=:5");
  EXPECT_EQ(result.lines[2], "2\xC4\xEA\xD7\xDC\xBC\xC6\xCA\xD5\xD2\xE6=:10");
}

struct Case {
  const char* name;
  std::string principal, rate, periods, unit;
  // Lines produced before a failure are listed too, since a failure does not discard them.
  Lines expected;  // UTF-8
  std::optional<std::string> failure;
};

class SimulationCases : public testing::TestWithParam<Case> {};

// Both checks run on every case, so a case fixes the lines that come before a failure as well as
// its message.
TEST_P(SimulationCases, YieldLinesThenFailure) {
  const Case& c = GetParam();
  const auto result = run(c.principal, c.rate, c.periods, c.unit);
  EXPECT_EQ(utf8(result.lines), c.expected);
  EXPECT_EQ(result.failure, c.failure);
}

// A count of zero or less gives only a total of 0 without parsing principal or rate; the count
// text is echoed as typed; a bad rate is named before a bad principal; with AlternatingSign the
// factor is 1+(−3) = −2, giving −2, 4, −8, 16 and a total of 10.
INSTANTIATE_TEST_SUITE_P(
    Table, SimulationCases,
    testing::Values(
        Case{"ZeroPeriods", "", "", "0", "年", {"0年总计收益=:0"}, std::nullopt},
        Case{"NegativePeriods", "x", "y", "-5", "年", {"-5年总计收益=:0"}, std::nullopt},
        Case{"PeriodTextKeptAsTyped", "1", "0", " +$2", "月",
             {"第1月收益=:1", "第2月收益=:1", " +$2月总计收益=:2"}, std::nullopt},
        Case{"EmptyUnit", "1000", "0.05", "3", "",
             {"第1收益=:1050", "第2收益=:1102.5", "第3收益=:1157.625", "3总计收益=:3310.125"},
             std::nullopt},
        Case{"TypedUnit", "1", "0", "1", "周 x", {"第1周 x收益=:1", "1周 x总计收益=:1"}, std::nullopt},
        Case{"RateZero", "2.5", "0", "4", "年",
             {"第1年收益=:2.5", "第2年收益=:2.5", "第3年收益=:2.5", "第4年收益=:2.5", "4年总计收益=:10"},
             std::nullopt},
        Case{"RateMinusOne", "7", "-1", "3", "日",
             {"第1日收益=:0", "第2日收益=:0", "第3日收益=:0", "3日总计收益=:0"}, std::nullopt},
        Case{"AlternatingSign", "1", "-3", "4", "年",
             {"第1年收益=:-2", "第2年收益=:4", "第3年收益=:-8", "第4年收益=:16", "4年总计收益=:10"},
             std::nullopt},
        // At 10^18 and above the whole-number rounding comes before the division by ten.
        Case{"RoundedBeforeDividedByTen", "1000000000000004994.75", "0", "1", "年",
             {"第1年收益=:1.00000000000001E18", "1年总计收益=:1.00000000000001E18"}, std::nullopt},
        Case{"BadPeriodCount", "1", "0", "3.0", "年", {}, "'3.0' is not a valid integer value"},
        Case{"BadRate", "1", "five", "3", "年", {}, "'five' is not a valid floating point value"},
        Case{"BadPrincipal", "1 000", "0.05", "3", "年", {},
             "'1 000' is not a valid floating point value"},
        Case{"BothBadNamesRate", "p", "r", "1", "年", {}, "'r' is not a valid floating point value"},
        Case{"BadTextsIgnoredWithoutPeriods", "p", "r", "0", "年", {"0年总计收益=:0"}, std::nullopt},
        Case{"PeriodValueOverflows", "1e4930", "99", "2", "年", {"第1年收益=:1E4932"},
             "Floating point overflow"},
        Case{"PowerOverflowsInItsPeriod", "1e-4000", "1e4000", "2", "年", {"第1年收益=:1"},
             "Floating point overflow"},
        Case{"TotalOverflowsAfterItsLine", "1e4932", "0", "2", "年",
             {"第1年收益=:1E4932", "第2年收益=:1E4932"}, "Floating point overflow"}),
    [](const auto& info) { return std::string(info.param.name); });

// The leading zero does not make the count octal: "010" gives ten period lines plus the total, and
// the total line keeps the text as typed.
TEST(Simulation, PeriodCountWithLeadingZerosGivesItsValue) {
  const auto result = run("1", "0", "010");
  ASSERT_EQ(result.lines.size(), 11u);
  EXPECT_EQ(fuli::gbk_to_utf8(result.lines.back()), "010年总计收益=:10");
}

// Rate 1 doubles each period to 2^n, so period 16383 shows 2^16383 ≈ 5.95E4931; the running total
// 2^16384−2 cannot be held, so that period's line is kept and the failure follows it.
TEST(Simulation, DoublingOverflowsTheTotalAfterPeriod16383) {
  const auto result = run("1", "1", "20000");
  ASSERT_EQ(result.lines.size(), 16383u);
  EXPECT_EQ(fuli::gbk_to_utf8(result.lines.back()), "第16383年收益=:5.94865747678616E4931");
  EXPECT_EQ(result.failure, "Floating point overflow");
}

// Factor 0.5 gives exactly 2^−n through period 16445 and 0 afterwards, and the run still finishes
// all 16450 periods, so underflow is not reported as a failure.
TEST(Simulation, HalvingUnderflowsToZeroWithoutFailure) {
  fuli::Simulation simulation({"1", "-0.5", "16450", "", '.'});
  while (auto line = simulation.next()) {
    // Stops at the total line so its period field is never checked as a period.
    if (line->is_total) break;
    const int n = line->period;
    if (n <= 16445) {
      ASSERT_EQ(line->value, std::ldexp(fuli::Extended(1), -n)) << n;
    } else {
      ASSERT_EQ(line->value, 0) << n;
    }
  }
  EXPECT_EQ(simulation.periods_done(), 16450);
}

// The power is square-and-multiply from the lowest bit, recomputed for each
// period: check it against that rule literally for a factor that rounds.
TEST(Simulation, PowerFollowsSquareAndMultiplyForEveryPeriod) {
  // The factor is formed as 1 plus the rate in the same type the expected values use, so both
  // sides round the same way.
  const fuli::Extended growth = 1.0L + 0.07L;
  fuli::Simulation simulation({"1", "0.07", "3000", "", '.'});
  while (auto line = simulation.next()) {
    if (line->is_total) break;
    fuli::Extended result = 1, base = growth;
    // For k = 5 (binary 101): bit 1 sets result = g, base becomes g²; bit 0 leaves result, base
    // becomes g⁴; bit 1 sets result = g·g⁴ and stops, because base is not squared again after the
    // top bit.
    for (unsigned k = unsigned(line->period);;) {
      const unsigned bit = k & 1u;
      k >>= 1;
      if (bit) {
        result = result * base;
        if (k == 0) break;
      }
      base = base * base;
    }
    ASSERT_EQ(line->value, result) << line->period;
  }
}

// 2147483647 is the largest 32-bit int; pulling only 1000 lines and seeing periods_done at 1000
// shows each call to next computes one line rather than the whole run.
TEST(Simulation, StreamsTheLargestPeriodCountLazily) {
  fuli::Simulation simulation({"1", "0", "2147483647", "", '.'});
  for (int i = 1; i <= 1000; ++i) {
    const auto line = simulation.next();
    ASSERT_TRUE(line);
    ASSERT_EQ(line->period, i);
  }
  EXPECT_EQ(simulation.period_count(), 2147483647);
  EXPECT_EQ(simulation.periods_done(), 1000);
}

// A parse failure throws once, and every later call returns nothing instead of trying again.
TEST(Simulation, EndsAfterAFailure) {
  fuli::Simulation simulation({"1", "x", "3", "", '.'});
  EXPECT_THROW(simulation.next(), fuli::Failure);
  EXPECT_FALSE(simulation.next());
}

// The comma is used both to parse "0,05" and to write the results, as in 1102,5.
TEST(Simulation, CommaSeparator) {
  const auto result = run("1000", "0,05", "2", "年", ',');
  EXPECT_EQ(utf8(result.lines), (Lines{"第1年收益=:1050", "第2年收益=:1102,5", "2年总计收益=:2152,5"}));
}

}  // namespace
