// SPDX-License-Identifier: GPL-3.0-or-later
// fuli-sim as the user meets it: lines, messages, exit statuses, files.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/locale_environments.h"
#include "tool_run.h"

namespace fuli::testing {
namespace {

// Drives fuli-sim as a user would, through run_tool: period lines, failure messages, exit
// statuses, usage errors, help and version, output that cannot be written, the decimal separator
// from the option or the locale, and CSV. fuli_sim runs the tool with arguments and an optional
// list of environment settings and returns its status and both output streams. The tests compare
// whole outputs, so a change to one character of a line fails them. Usage errors give status 2,
// and failed runs and output that cannot be written give status 1.
ToolResult fuli_sim(std::vector<std::string> arguments, std::vector<std::string> environment = {}) {
  ToolRun run(std::move(arguments));
  run.environment = std::move(environment);
  return run_tool(run);
}

// Counts each place where ending occurs. The next search starts one byte past the last match, and
// an empty text counts 0.
int count_lines(const std::string& text, const std::string& ending) {
  int lines = 0;
  for (auto at = text.find(ending); at != std::string::npos; at = text.find(ending, at + 1)) ++lines;
  return lines;
}

// Each period multiplies the value by 1.05, and the total adds the period values: 1050 + 1102.5 +
// 1157.625 = 3310.125.
TEST(Lines, ExampleInUtf8) {
  const ToolResult r = fuli_sim({"1000", "0.05", "3"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.out,
            "第1年收益=:1050\n"
            "第2年收益=:1102.5\n"
            "第3年收益=:1157.625\n"
            "3年总计收益=:3310.125\n");
  EXPECT_EQ(r.err, "");
}

// The period count "010" runs 10 periods but appears as typed in the total line. After "--", a
// rate of -3 multiplies by -2 each period: -2, 4, -8, 16, totalling 10. With zero periods only the
// total line appears, and the texts for principal and rate do not fail the run.
TEST(Lines, ArgumentsAreTakenAsTyped) {
  const struct {
    std::vector<std::string> arguments;
    std::string out;
  } cases[] = {
      {{"1000", "0.05", "3", "月"}, "第1月收益=:1050\n第2月收益=:1102.5\n第3月收益=:1157.625\n3月总计收益=:3310.125\n"},
      {{"1000", "0.05", "1", ""}, "第1收益=:1050\n1总计收益=:1050\n"},
      {{"2.5", "0", "010", "日"}, "第1日收益=:2.5\n第2日收益=:2.5\n第3日收益=:2.5\n第4日收益=:2.5\n"
                                  "第5日收益=:2.5\n第6日收益=:2.5\n第7日收益=:2.5\n第8日收益=:2.5\n"
                                  "第9日收益=:2.5\n第10日收益=:2.5\n010日总计收益=:25\n"},
      {{"--", "1", "-3", "4"}, "第1年收益=:-2\n第2年收益=:4\n第3年收益=:-8\n第4年收益=:16\n4年总计收益=:10\n"},
      {{"--", "5", "-1", "2", "-x"}, "第1-x收益=:0\n第2-x收益=:0\n2-x总计收益=:0\n"},
      {{"x", "y", "0"}, "0年总计收益=:0\n"},
      // An argument that reads as a number is an operand; options stand anywhere.
      {{"1000", "-0.05", "1"}, "第1年收益=:950\n1年总计收益=:950\n"},
      {{"-2", "0", "1"}, "第1年收益=:-2\n1年总计收益=:-2\n"},
      {{"1", "-.5", "1"}, "第1年收益=:0.5\n1年总计收益=:0.5\n"},
      {{"--decimal-separator", ",", "1", "-,5", "1"}, "第1年收益=:0,5\n1年总计收益=:0,5\n"},
      {{"1", "-,5", "1", "--decimal-separator=,"}, "第1年收益=:0,5\n1年总计收益=:0,5\n"},
      {{"1000", "--format", "text", "0.05", "1", "-o", "-"}, "第1年收益=:1050\n1年总计收益=:1050\n"},
      {{"--output=-", "1000", "0.05", "1"}, "第1年收益=:1050\n1年总计收益=:1050\n"},
      // Characters that code page 936 cannot hold (Hangul, emoji) become "?".
      {{"1", "0", "1", "한年😀 m"}, "第1?年? m收益=:1\n1?年? m总计收益=:1\n"},
  };
  for (const auto& c : cases) {
    const ToolResult r = fuli_sim(c.arguments);
    // The first two arguments identify which case failed.
    EXPECT_EQ(r.exit_status, 0) << c.arguments[0] << ' ' << c.arguments[1];
    EXPECT_EQ(r.out, c.out) << c.arguments[0] << ' ' << c.arguments[1];
    EXPECT_EQ(r.err, "") << c.arguments[0] << ' ' << c.arguments[1];
  }
}

// lines_before is how many standard-output lines come before the failure: none for text that does
// not parse, and 16383 period lines before the overflow.
TEST(Failures, MessageIsLastLineOfStandardError) {
  const struct {
    std::vector<std::string> arguments;
    std::string err;
    int lines_before;
  } cases[] = {
      {{"1000", "0.05", "abc"}, "fuli-sim: 'abc' is not a valid integer value\n", 0},
      {{"1000", "0.05", " 3 "}, "fuli-sim: ' 3 ' is not a valid integer value\n", 0},
      {{"1000", "5%", "3"}, "fuli-sim: '5%' is not a valid floating point value\n", 0},
      {{"元", "0.05", "3"}, "fuli-sim: '元' is not a valid floating point value\n", 0},
      {{"1", "1", "20000"}, "fuli-sim: Floating point overflow\n", 16383},
  };
  for (const auto& c : cases) {
    const ToolResult r = fuli_sim(c.arguments);
    EXPECT_EQ(r.exit_status, 1) << c.arguments[0];
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(count_lines(r.out, "\n"), c.lines_before);
  }
  // The last line written before the overflow is period 16383, 2^16383 printed to 15 digits.
  const ToolResult overflow = fuli_sim({"1", "1", "20000"});
  EXPECT_TRUE(overflow.out.ends_with("\n第16383年收益=:5.94865747678616E4931\n"));
}

// Each usage error must give status 2, nothing on standard output, and one line on standard error
// starting with the tool's name.
TEST(Usage, WrongCommandLinesGiveStatusTwoAndOneLine) {
  std::vector<std::vector<std::string>> cases = {
      {},
      {"1000", "0.05"},
      {"1000", "0.05", "3", "年", "extra"},
      {"-x", "1000", "0.05", "3"},
      {"1000", "-r", "0.05", "3"},
      {"-o=r.txt", "1000", "0.05", "3"},
      {"--rate", "1000", "0.05", "3"},
      {"--format", "xml", "1000", "0.05", "3"},
      {"--format"},
      {"--decimal-separator", ",,", "1000", "0.05", "3"},
      {"--decimal-separator", "", "1000", "0.05", "3"},
      {"--decimal-separator", "，", "1000", "0.05", "3"},
      {"1000", "0.05", "3", "--output"},
      {"-o", "", "1000", "0.05", "3"},
      {"1000", "0.05", "3", "--output="},
  };
  // A separator that would change what other texts mean, or that cannot be seen.
  for (const char* refused : {"0", "5", "9", "+", "-", "e", "E", " ", "\t", "\x01", "\x7F"}) {
    // The operands are valid, so only the refused separator can cause the usage error.
    cases.push_back({"--decimal-separator", refused, "1", "0", "1"});
  }
  for (const auto& arguments : cases) {
    const ToolResult r = fuli_sim(arguments);
    std::string shown;
    // Brackets each argument, so an empty argument shows in a failure message.
    for (const auto& a : arguments) shown += "[" + a + "]";
    EXPECT_EQ(r.exit_status, 2) << shown;
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_TRUE(r.err.starts_with("fuli-sim: ")) << r.err;
    EXPECT_EQ(count_lines(r.err, "\n"), 1) << r.err;
    EXPECT_TRUE(r.err.ends_with("\n")) << r.err;
  }
}

TEST(Usage, HelpAndVersion) {
  const ToolResult help = fuli_sim({"--help"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: fuli-sim [OPTION]... PRINCIPAL RATE PERIODS [UNIT]\n"));
  EXPECT_EQ(help.err, "");

  // -V or --version after the operands still prints only the version text and gives status 0.
  for (const char* option : {"--version", "-V"}) {
    const ToolResult version = fuli_sim({"1", "2", option});
    EXPECT_EQ(version.exit_status, 0) << option;
    EXPECT_EQ(version.out,
              "fuli-sim " FULI_VERSION "\n"
              "Copyright (C) 2026 fuli developers.\n"
              "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n")
        << option;
  }
}

// Help, version and a run into standard output that takes nothing all say
// why on standard error and end with status 1.
struct UnwritableOutput {
  // name is the case's test name, output is how standard output is set up, and reason is the text
  // expected after the colon in the message.
  const char* name;
  std::vector<std::string> arguments;
  ToolRun::Output output;
  const char* reason;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const UnwritableOutput& c, std::ostream* out) { *out << c.name; }

const UnwritableOutput kUnwritableOutputs[] = {
    {"HelpIntoAFullDevice", {"-h"}, ToolRun::Output::kFullDevice, "No space left on device"},
    {"VersionIntoAFullDevice", {"-V"}, ToolRun::Output::kFullDevice, "No space left on device"},
    {"HelpIntoAClosedOutput", {"-h"}, ToolRun::Output::kClosed, "Bad file descriptor"},
    {"VersionIntoAClosedOutput", {"--version"}, ToolRun::Output::kClosed, "Bad file descriptor"},
    {"RunIntoAFullDevice", {"1000", "0.05", "3"}, ToolRun::Output::kFullDevice, "No space left on device"},
    {"RunIntoAClosedOutput", {"1000", "0.05", "3"}, ToolRun::Output::kClosed, "Bad file descriptor"},
};

class Unwritable : public ::testing::TestWithParam<UnwritableOutput> {};

TEST_P(Unwritable, OutputIsAFailureWithItsReason) {
  ToolRun run(GetParam().arguments);
  run.output = GetParam().output;
  const ToolResult r = run_tool(run);
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.err, std::string("fuli-sim: cannot write to standard output: ") + GetParam().reason + "\n");
}

// Names each instantiated test after the row's name field.
INSTANTIATE_TEST_SUITE_P(Table, Unwritable, ::testing::ValuesIn(kUnwritableOutputs),
                         [](const ::testing::TestParamInfo<UnwritableOutput>& info) { return std::string(info.param.name); });

// The option sets a comma both for reading the rate and for printing. LC_ALL=C and a locale that
// cannot be loaded both leave the point.
TEST(DecimalSeparator, OptionAndLocale) {
  const std::string comma_lines = "第1年收益=:1050\n第2年收益=:1102,5\n2年总计收益=:2152,5\n";
  const std::string point_lines = "第1年收益=:1050\n第2年收益=:1102.5\n2年总计收益=:2152.5\n";
  EXPECT_EQ(fuli_sim({"--decimal-separator", ",", "1000", "0,05", "2"}).out, comma_lines);
  EXPECT_EQ(fuli_sim({"--decimal-separator=,", "1000", "0,05", "2"}).out, comma_lines);
  EXPECT_EQ(fuli_sim({"1000", "0.05", "2"}, {"LC_ALL=C"}).out, point_lines);
  // A locale that cannot be loaded leaves the point.
  EXPECT_EQ(fuli_sim({"1000", "0.05", "2"}, {"LC_ALL=xx_NOWHERE.UTF-8"}).out, point_lines);
  // With the point as separator a comma is no number.
  EXPECT_EQ(fuli_sim({"1000", "0,05", "2"}).err, "fuli-sim: '0,05' is not a valid floating point value\n");
}

// The same environments as the window's test: the separator read from the C
// library's numeric locale.
TEST(DecimalSeparator, LocaleAsTheWindowReadsIt) {
  // Each environment's separator is used in the rate typed and is expected in the values printed,
  // and nothing is expected on standard error.
  ASSERT_TRUE(locales_generated()) << "the test locales are missing: run scripts/setup";
  for (const auto& environment : locale_environments()) {
    const std::string s(1, environment.separator);
    const ToolResult r = fuli_sim({"1000", "0" + s + "05", "2"}, environment.settings);
    EXPECT_EQ(r.out, "第1年收益=:1050\n第2年收益=:1102" + s + "5\n2年总计收益=:2152" + s + "5\n")
        << environment.name;
    EXPECT_EQ(r.err, "") << environment.name;
  }
  // The option's point wins over the German locale, so "0.05" still reads as a number.
  const std::vector<std::string> german = {"LC_ALL=de_DE.UTF-8"};
  EXPECT_EQ(fuli_sim({"--decimal-separator", ".", "1000", "0.05", "1"}, german).out,
            "第1年收益=:1050\n1年总计收益=:1050\n");
}

// CSV rows end in CRLF, and a value holding a comma or a quote is quoted, with the quote doubled.
// A negative period count gives only the header and a total of 0.
TEST(Csv, RowsPerPeriodAndTotal) {
  const struct {
    std::vector<std::string> arguments;
    std::string out;
  } cases[] = {
      {{"--format", "csv", "1000", "0.05", "3"},
       "period,value\r\n1,1050\r\n2,1102.5\r\n3,1157.625\r\ntotal,3310.125\r\n"},
      {{"--format=csv", "--decimal-separator", ",", "1000", "0,05", "2"},
       "period,value\r\n1,1050\r\n2,\"1102,5\"\r\ntotal,\"2152,5\"\r\n"},
      {{"--format=csv", "--decimal-separator", "\"", "1", "0\"5", "1"},
       "period,value\r\n1,\"1\"\"5\"\r\ntotal,\"1\"\"5\"\r\n"},
      {{"--format", "csv", "--", "1", "0", "-2"}, "period,value\r\ntotal,0\r\n"},
      {{"--format", "text", "1", "0", "0"}, "0年总计收益=:0\n"},
  };
  // Only the status and standard output are checked for each row.
  for (const auto& c : cases) {
    const ToolResult r = fuli_sim(c.arguments);
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.out, c.out);
  }
}

}  // namespace
}  // namespace fuli::testing
