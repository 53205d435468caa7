// SPDX-License-Identifier: GPL-3.0-or-later
// The Calculate command's end states: the pane holds exactly the run's lines,
// the lines before a failure stay, and the failure reaches the error box.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "commands.h"
#include "fake_window.h"
#include "fuli/failure.h"
#include "result_lines.h"

namespace fuli::testing {
namespace {

// One run: the three typed fields, the unit box text and the decimal separator. lines is the
// expected pane. failure is the expected Failure message, or nullopt.
struct CalculateCase {
  std::string name;
  std::string principal;
  std::string rate;
  std::string period_count;
  std::string unit;
  char separator;
  std::vector<std::string> lines;  // the pane's lines afterwards, in order
  std::optional<std::string> failure;
};

// Makes googletest print only the case name when a case fails.
void PrintTo(const CalculateCase& c, std::ostream* os) { *os << c.name; }

// Puts CR LF after each line, as lines appended to an emptied pane get it. An empty list gives "".
std::string joined_with_crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Example: constant_run(10, "010", "5", "50") gives ten lines worth 5 and a total line that shows
// the count "010" as typed.
std::vector<std::string> constant_run(int count, std::string_view count_text,
                                      std::string_view value, std::string_view total) {
  std::vector<std::string> lines;
  for (int n = 1; n <= count; ++n) lines.push_back(period_line(n, kYear, value));
  lines.push_back(total_line(count_text, kYear, total));
  return lines;
}

const char kOverflow[] = "Floating point overflow";

// Period n is worth principal·(1+rate)^n. Example: 1050, 1102.5, 1157.625, with total 3310.125.
// Alternating signs: (1−3)^n gives −2, 4, −8, 16, with total 10. A zero or negative count gives
// the total line alone and does not parse the other fields. The rate is checked before the
// principal. Overflows: (1e2000)^3 and 1e4000·1e1200 leave the extended range, and so does
// 1e4932+1e4932, which is above about 1.19E4932.
const std::vector<CalculateCase> kCases = {
    {"Example", "1000", "0.05", "3", kYear, '.',
     {period_line(1, kYear, "1050"), period_line(2, kYear, "1102.5"),
      period_line(3, kYear, "1157.625"), total_line("3", kYear, "3310.125")},
     std::nullopt},
    {"EmptyUnit", "1000", "0.05", "3", "", '.',
     {period_line(1, "", "1050"), period_line(2, "", "1102.5"), period_line(3, "", "1157.625"),
      total_line("3", "", "3310.125")},
     std::nullopt},
    {"TypedUnit", "2,5", "0", "2", kMonth, ',',
     {period_line(1, kMonth, "2,5"), period_line(2, kMonth, "2,5"), total_line("2", kMonth, "5")},
     std::nullopt},
    {"CountWithLeadingZero", "5", "0", "010", kYear, '.', constant_run(10, "010", "5", "50"),
     std::nullopt},
    {"CountZeroGivesTotalLineAlone", "", "", "0", kYear, '.', {total_line("0", kYear, "0")},
     std::nullopt},
    {"NegativeCountGivesTotalLineAlone", "x", "y", "-5", kYear, '.',
     {total_line("-5", kYear, "0")}, std::nullopt},
    {"AlternatingSigns", "1", "-3", "4", kYear, '.',
     {period_line(1, kYear, "-2"), period_line(2, kYear, "4"), period_line(3, kYear, "-8"),
      period_line(4, kYear, "16"), total_line("4", kYear, "10")},
     std::nullopt},
    {"BadCount", "1000", "0.05", "abc", kYear, '.', {}, "'abc' is not a valid integer value"},
    {"EmptyCount", "1000", "0.05", "", kYear, '.', {}, "'' is not a valid integer value"},
    {"BadRateNamedBeforeBadPrincipal", "y", "x", "3", kYear, '.', {},
     "'x' is not a valid floating point value"},
    {"BadPrincipal", " 12a", "0.05", "3", kYear, '.', {},
     "' 12a' is not a valid floating point value"},
    {"PowerOverflowsInPeriodThree", "1e-3000", "1e2000", "5", kYear, '.',
     {period_line(1, kYear, "1E-1000"), period_line(2, kYear, "1E1000")}, kOverflow},
    {"PeriodValueOverflowsInPeriodThree", "1e4000", "1e400", "5", kYear, '.',
     {period_line(1, kYear, "1E4400"), period_line(2, kYear, "1E4800")}, kOverflow},
    {"TotalOverflowsOnAddingPeriodTwo", "1e4932", "0", "3", kYear, '.',
     {period_line(1, kYear, "1E4932"), period_line(2, kYear, "1E4932")}, kOverflow},
};

class CommandsCalculate : public ::testing::TestWithParam<CalculateCase> {};

// The pane starts with old text. Afterwards it must hold exactly the expected lines, even after a
// failure. empty_pane must be the first call, and end_progress the last and only one.
TEST_P(CommandsCalculate, LeavesExactlyTheRunsLines) {
  const CalculateCase& c = GetParam();
  FakeWindow window;
  window.type_fields(c.principal, c.rate, c.period_count);
  window.unit = c.unit;
  window.separator = c.separator;
  // Text of an earlier run and typing without a final line break: all of it goes.
  window.pane = "old line\r\ntyped";
  Commands commands(window, "fuli.example.org");

  std::optional<std::string> failure;
  try {
    // Calls calculate directly, so a Failure reaches the test, which compares its message.
    commands.calculate();
  } catch (const Failure& f) {
    failure = f.message();
  }

  EXPECT_EQ(failure, c.failure);
  EXPECT_EQ(window.pane, joined_with_crlf(c.lines));
  EXPECT_EQ(window.calls.front(), "empty_pane");
  EXPECT_EQ(window.calls.back(), "end_progress");
  EXPECT_EQ(window.count_calls("end_progress"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Runs, CommandsCalculate, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(CommandsCalculateRun, ShowsTheFailureAfterTheLinesBeforeIt) {
  // Period n is worth 2^n. Lines 1 to 16383 fit (2^16383 is the largest
  // power of two an extended real holds); adding period 16383 to the total
  // overflows.
  FakeWindow window;
  window.type_fields("1", "1", "20000");
  Commands commands(window, "fuli.example.org");

  run_command(window, commands, &Commands::calculate);

  EXPECT_EQ(window.errors, std::vector<std::string>{"Floating point overflow"});
  const std::vector<std::string> lines = window.pane_lines();
  ASSERT_EQ(lines.size(), 16383u);
  EXPECT_EQ(lines.front(), period_line(1, kYear, "2"));
  // 2^16383 written to 15 significant digits.
  EXPECT_EQ(lines.back(), period_line(16383, kYear, "5.94865747678616E4931"));
  EXPECT_TRUE(window.pane.ends_with("\r\n"));
}

// A full run first fills the pane. The rejected empty count must still empty it, so emptying comes
// before the count is parsed.
TEST(CommandsCalculateRun, EmptiesThePaneEvenWhenTheCountIsRejected) {
  FakeWindow window;
  Commands commands(window, "fuli.example.org");
  window.type_fields("1000", "0.05", "3");
  commands.calculate();
  ASSERT_FALSE(window.pane.empty());

  window.period_count = "";
  run_command(window, commands, &Commands::calculate);

  EXPECT_EQ(window.pane, "");
  EXPECT_EQ(window.errors, std::vector<std::string>{"'' is not a valid integer value"});
}

// Each of the four controls is read once, and no field is written back.
TEST(CommandsCalculateRun, ReadsTheFourControlsAndChangesNoField) {
  FakeWindow window;
  window.type_fields("1000", "0.05", "3");
  Commands commands(window, "fuli.example.org");

  commands.calculate();

  EXPECT_EQ(window.count_calls("read_text Principal"), 1u);
  EXPECT_EQ(window.count_calls("read_text Rate"), 1u);
  EXPECT_EQ(window.count_calls("read_text PeriodCount"), 1u);
  EXPECT_EQ(window.count_calls("read_text Unit"), 1u);
  EXPECT_EQ(window.count_calls("set_field_text"), 0u);
  EXPECT_EQ(window.principal, "1000");
  EXPECT_EQ(window.unit, kYear);
}

// After "typed", which ends without a line break, CR LF comes before the new line. After
// empty_pane each line is followed by CR LF.
TEST(CommandsFakeWindow, AppendFollowsThePanesRule) {
  FakeWindow window;
  window.pane = "typed";
  window.append_lines({"a"});
  EXPECT_EQ(window.pane, "typed\r\na");
  window.append_lines({"b", "c"});
  EXPECT_EQ(window.pane, "typed\r\na\r\nb\r\nc");

  window.empty_pane();
  window.append_lines({"a", "b"});
  window.append_lines({"c"});
  EXPECT_EQ(window.pane, "a\r\nb\r\nc\r\n");
}

}  // namespace
}  // namespace fuli::testing
