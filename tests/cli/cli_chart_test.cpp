// SPDX-License-Identifier: GPL-3.0-or-later
// fuli-sim --chart: the SVG chart written as the results file is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/scratch_folder.h"
#include "tool_run.h"

namespace fuli::testing {
namespace {

// Runs fuli-sim with --chart through run_tool and checks the SVG it writes. The checks cover the
// file's first and last bytes and its title, that it is the same for the same inputs, and that its
// labels take the decimal separator. A failed run must leave an earlier file as it was, with
// nothing left beside it, and an overflow gives a chart cut at the last finite period. The chart's
// errors share the results file's messages, and --chart together with the options for lines is a
// usage error. kEarlier is the content an earlier file holds, so a test can see that a failed run
// left it whole.
constexpr const char kEarlier[] = "earlier chart\n";

// Runs the tool with the given arguments and the default settings of ToolRun.
ToolResult fuli_sim(std::vector<std::string> arguments) { return run_tool(ToolRun(std::move(arguments))); }

TEST(Chart, WritesAnSvgAndNoLines) {
  ScratchFolder folder;
  const std::string path = folder.path("growth.svg");
  const ToolResult r = fuli_sim({"1000", "0.05", "3", "--chart", path});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  const std::string svg = read_bytes(path);
  // Shows the first 80 bytes on failure, so a wrong header is easy to see.
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ")) << svg.substr(0, 80);
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  // The title repeats the principal, rate, period count and the default unit, year.
  EXPECT_NE(svg.find("<title>基数：1000  利率：0.05  时间：3  单位：年</title>"), std::string::npos);
}

TEST(Chart, SameInputsGiveTheSameFile) {
  ScratchFolder folder;
  // Puts the option before the operands in one run and uses the --chart=path form in the other;
  // both must give identical bytes.
  fuli_sim({"--chart", folder.path("a.svg"), "1000", "0.05", "300"});
  fuli_sim({"--chart=" + folder.path("b.svg"), "1000", "0.05", "300"});
  EXPECT_EQ(read_bytes(folder.path("a.svg")), read_bytes(folder.path("b.svg")));
}

TEST(Chart, LabelsTakeTheDecimalSeparator) {
  ScratchFolder folder;
  const ToolResult r = fuli_sim({"--decimal-separator", ",", "--chart", folder.path("c.svg"), "0,5", "0,01", "9"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  const std::string svg = read_bytes(folder.path("c.svg"));
  // Looks for a label's text just after a closing '>', so that only label text counts, with the
  // comma and never the point.
  EXPECT_NE(svg.find(">0,5"), std::string::npos);
  EXPECT_EQ(svg.find(">0.5"), std::string::npos);
}

// A period count or rate that does not parse must leave the earlier chart's bytes whole, and
// folder.names() shows that no other file was left beside it.
TEST(Chart, RejectedTextKeepsTheEarlierFileWhole) {
  const struct {
    std::vector<std::string> operands;
    std::string err;
  } cases[] = {
      {{"1000", "0.05", "x"}, "fuli-sim: 'x' is not a valid integer value\n"},
      {{"1000", "r", "3"}, "fuli-sim: 'r' is not a valid floating point value\n"},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    const std::string path = folder.path("growth.svg");
    write_bytes(path, kEarlier);
    std::vector<std::string> arguments = {"--chart", path};
    arguments.insert(arguments.end(), c.operands.begin(), c.operands.end());
    const ToolResult r = fuli_sim(arguments);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(read_bytes(path), kEarlier);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"growth.svg"});
  }
}

// With rate 1 the value doubles each period, so period 16383 holds 2^16383 and period 16384
// overflows. The chart is still written, its title names period 16383, and the status is 1.
TEST(Chart, OverflowWritesTheChartUpToTheLastFinitePeriodAndSaysSo) {
  ScratchFolder folder;
  const std::string path = folder.path("growth.svg");
  const ToolResult r = fuli_sim({"--chart", path, "1", "1", "20000"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.err, "fuli-sim: Floating point overflow\n");
  EXPECT_NE(read_bytes(path).find("（溢出，图止于第16383年）</title>"), std::string::npos);
}

// A folder that is missing gives the same message as it does for the results file.
TEST(Chart, FileThatCannotBeCreatedGetsTheResultsFilesMessage) {
  ScratchFolder folder;
  const std::string path = folder.path("missing/growth.svg");
  const ToolResult r = fuli_sim({"--chart", path, "1000", "0.05", "3"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.err, "fuli-sim: Cannot create file \"" + path + "\". No such file or directory\n");
}

// A rate of -2 multiplies the value by -1 each period. Over 100000 periods the chart grows past
// the 4096-byte file-size limit, so the run must end with a write error, not be ended by a signal,
// and keep the earlier file.
TEST(Chart, WriteFailureKeepsTheEarlierFileWhole) {
  ScratchFolder folder;
  const std::string path = folder.path("growth.svg");
  write_bytes(path, kEarlier);
  ToolRun run({"--chart", path, "1", "-2", "100000"});
  run.file_size_limit = 4096;
  const ToolResult r = run_tool(run);
  EXPECT_EQ(r.ended_by_signal, 0);
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.err, "fuli-sim: Stream write error\n");
  EXPECT_EQ(read_bytes(path), kEarlier);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"growth.svg"});
}

// Covers --chart with -o, --chart with --format, an empty chart path and --chart with no path
// after it. arguments[2] identifies which case failed.
TEST(Chart, WithLinesOptionsOrNoFileIsAUsageError) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--chart", "c.svg", "-o", "r.txt", "1", "1", "1"},
        std::vector<std::string>{"--chart", "c.svg", "--format", "csv", "1", "1", "1"},
        std::vector<std::string>{"--chart", "", "1", "1", "1"}, std::vector<std::string>{"1", "1", "1", "--chart"}}) {
    const ToolResult r = fuli_sim(arguments);
    EXPECT_EQ(r.exit_status, 2) << arguments[2];
    EXPECT_TRUE(r.err.ends_with("; try 'fuli-sim --help'\n")) << r.err;
  }
}

}  // namespace
}  // namespace fuli::testing
