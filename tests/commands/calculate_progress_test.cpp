// SPDX-License-Identifier: GPL-3.0-or-later
// Long Calculate runs: progress reports between batches, cancelling, and the
// results pane's line limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands.h"
#include "error_box_text.h"
#include "fake_window.h"
#include "result_lines.h"
#include "results_pane_limit.h"

namespace fuli::testing {
namespace {

// With principal 1 and rate 0 every period line is worth 1, so the total equals the count and only
// the count varies.
FakeWindow window_for_run(std::string period_count) {
  FakeWindow window;
  window.type_fields("1", "0", std::move(period_count));
  return window;
}

// At most 65536 lines per batch means 300000 lines span about 4.6 batches. Done must rise strictly
// and never pass 300000. The total reported is always the whole run.
TEST(CommandsCalculateProgress, ReportsGrowingCountsOfTheWholeRun) {
  FakeWindow window = window_for_run("300000");
  Commands commands(window, "fuli.example.org");

  commands.calculate();

  ASSERT_GE(window.progress_reports.size(), 4u) << "at most 65536 lines per batch";
  long long previous = 0;
  for (const auto& [done, total] : window.progress_reports) {
    EXPECT_GT(done, previous);
    EXPECT_LE(done, 300000);
    EXPECT_EQ(total, 300000);
    previous = done;
  }
  // 300000 period lines plus the total line.
  EXPECT_EQ(window.pane_lines().size(), 300001u);
  EXPECT_EQ(window.pane_lines().back(), total_line("300000", kYear, "300000"));
  EXPECT_EQ(window.calls.back(), "end_progress");
}

// The second report_progress answers false. The run stops with exactly the lines done by then,
// with no total line and no error.
TEST(CommandsCalculateProgress, CancelKeepsTheLinesSoFarWithoutTotalOrError) {
  FakeWindow window = window_for_run("1000000");
  window.cancel_at_progress_call = 2;
  Commands commands(window, "fuli.example.org");

  run_command(window, commands, &Commands::calculate);

  EXPECT_TRUE(window.errors.empty());
  ASSERT_EQ(window.progress_reports.size(), 2u);
  const long long done = window.progress_reports.back().first;
  const std::vector<std::string> lines = window.pane_lines();
  ASSERT_EQ(static_cast<long long>(lines.size()), done);
  EXPECT_EQ(lines.back(), period_line(static_cast<int>(done), kYear, "1"));
  // The pane is emptied first, so each appended line is followed by CR LF.
  EXPECT_TRUE(window.pane.ends_with("\r\n"));
  EXPECT_EQ(window.count_calls("end_progress"), 1u);
  EXPECT_EQ(window.calls.back(), "end_progress");
}

// The limit's number goes into the text; error_box_text adds the full stop.
TEST(CommandsCalculateLimit, MessageIsStable) {
  EXPECT_EQ(pane_limit_message(kMaxPanePeriodLines),
            "Too many lines for the results pane: at most 2000000 period lines");
  EXPECT_EQ(error_box_text(pane_limit_message(kMaxPanePeriodLines)),
            "Too many lines for the results pane: at most 2000000 period lines.");
  EXPECT_EQ(pane_limit_message(100000),
            "Too many lines for the results pane: at most 100000 period lines");
}

// The largest int32 count stops at 2000000 period lines with the limit error and no total line.
TEST(CommandsCalculateLimit, LargestCountStopsAtTheLimitWithTheLinesBeforeIt) {
  FakeWindow window = window_for_run("2147483647");
  Commands commands(window, "fuli.example.org");

  run_command(window, commands, &Commands::calculate);

  EXPECT_EQ(window.errors, std::vector<std::string>{pane_limit_message(kMaxPanePeriodLines)});
  const std::vector<std::string> lines = window.pane_lines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kMaxPanePeriodLines));
  EXPECT_EQ(lines.back(), period_line(kMaxPanePeriodLines, kYear, "1"));
  EXPECT_TRUE(window.pane.ends_with("\r\n"));
  EXPECT_EQ(window.count_calls("end_progress"), 1u);
}

// The limit counts period lines only, so a count equal to it still gets its total line: 2000001
// lines.
TEST(CommandsCalculateLimit, CountAtTheLimitRunsToTheTotalLine) {
  FakeWindow window = window_for_run(std::to_string(kMaxPanePeriodLines));
  Commands commands(window, "fuli.example.org");

  run_command(window, commands, &Commands::calculate);

  EXPECT_TRUE(window.errors.empty());
  const std::vector<std::string> lines = window.pane_lines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kMaxPanePeriodLines) + 1);
  EXPECT_EQ(lines.back(), total_line("2000000", kYear, "2000000"));
}

// A window whose pane takes fewer lines sets its own limit.
TEST(CommandsCalculateLimit, TheWindowsOwnLimitHolds) {
  // With a limit of 1000, 999 and 1000 run through (1000 lines plus the total). 1001 and 70000
  // stop at period 1000 with the error.
  const struct {
    int period_count;
    bool stopped;
  } cases[] = {{999, false}, {1000, false}, {1001, true}, {70000, true}};
  for (const auto& c : cases) {
    FakeWindow window = window_for_run(std::to_string(c.period_count));
    window.pane_limit = 1000;
    Commands commands(window, "fuli.example.org");

    run_command(window, commands, &Commands::calculate);

    const std::vector<std::string> lines = window.pane_lines();
    if (c.stopped) {
      EXPECT_EQ(window.errors, std::vector<std::string>{pane_limit_message(1000)}) << c.period_count;
      ASSERT_EQ(lines.size(), 1000u) << c.period_count;
      EXPECT_EQ(lines.back(), period_line(1000, kYear, "1"));
    } else {
      EXPECT_TRUE(window.errors.empty()) << c.period_count;
      ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.period_count) + 1) << c.period_count;
    }
  }
}

// Rate 1 doubles each period, so the run fails near period 16384, far below the 2000000 limit.
TEST(CommandsCalculateLimit, AFailureBeforeTheLimitIsTheOneShown) {
  // Overflow in period 16384 comes long before the limit.
  FakeWindow window = window_for_run("2147483647");
  window.rate = "1";
  Commands commands(window, "fuli.example.org");

  run_command(window, commands, &Commands::calculate);

  EXPECT_EQ(window.errors, std::vector<std::string>{"Floating point overflow"});
  // 16383 period lines and only the overflow message; the limit message never appears.
  EXPECT_EQ(window.pane_lines().size(), 16383u);
}

}  // namespace
}  // namespace fuli::testing
