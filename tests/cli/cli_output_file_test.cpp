// SPDX-License-Identifier: GPL-3.0-or-later
// fuli-sim --output: the results file as the window's Save writes it.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/scratch_folder.h"
#include "tool_run.h"

namespace fuli::testing {
namespace {

ToolResult fuli_sim(std::vector<std::string> arguments) {
  return run_tool(ToolRun(std::move(arguments)));
}

TEST(OutputFile, ExampleIsTheSavedPaneByteForByte) {
  ScratchFolder folder;
  const ToolResult r = fuli_sim({"--output", folder.path("results.TXT"), "5", "0", "2"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");

  const std::vector<unsigned char> expected = {
      0xB5, 0xDA, 0x31, 0xC4, 0xEA, 0xCA, 0xD5, 0xD2, 0xE6, 0x3D, 0x3A, 0x35, 0x0D, 0x0A, 0xB5,
      0xDA, 0x32, 0xC4, 0xEA, 0xCA, 0xD5, 0xD2, 0xE6, 0x3D, 0x3A, 0x35, 0x0D, 0x0A, 0x32, 0xC4,
      0xEA, 0xD7, 0xDC, 0xBC, 0xC6, 0xCA, 0xD5, 0xD2, 0xE6, 0x3D, 0x3A, 0x31, 0x30, 0x0D, 0x0A};
  const std::string saved = read_bytes(folder.path("results.TXT"));
  EXPECT_EQ(std::vector<unsigned char>(saved.begin(), saved.end()), expected);
}

TEST(OutputFile, RunFailureKeepsTheLinesBeforeIt) {
  ScratchFolder folder;
  const std::string path = folder.path("results.txt");
  write_bytes(path, "earlier results\r\n");

  const ToolResult overflow = fuli_sim({"1", "1", "20000", "-o", path});
  EXPECT_EQ(overflow.exit_status, 1);
  EXPECT_EQ(overflow.err, "fuli-sim: Floating point overflow\n");
  const std::string lines = read_bytes(path);
  EXPECT_TRUE(lines.starts_with("\xB5\xDA" "1\xC4\xEA\xCA\xD5\xD2\xE6=:2\r\n"));
  EXPECT_TRUE(lines.ends_with("\xB5\xDA" "16383\xC4\xEA\xCA\xD5\xD2\xE6=:5.94865747678616E4931\r\n"));

  // A period count that is no number leaves what an emptied pane holds: nothing.
  const ToolResult bad_count = fuli_sim({"--output=" + path, "1", "1", "x"});
  EXPECT_EQ(bad_count.exit_status, 1);
  EXPECT_EQ(bad_count.err, "fuli-sim: 'x' is not a valid integer value\n");
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(read_bytes(path), "");
}

// A unit code page 936 cannot hold is written as "?" on every line, as the
// window saves it; a warning says how many and which, and the status stays.
TEST(OutputFile, CharactersWrittenAsQuestionMarksAreWarnedOf) {
  ScratchFolder folder;
  const std::string path = folder.path("r.TXT");
  const ToolResult r = fuli_sim({"-o", path, "5", "0", "2", "月\U0001F600\uFFFF"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.err,
            "fuli-sim: warning: 6 characters were written as \"?\": code page 936 cannot hold them. "
            "The first is \"\U0001F600\" (U+1F600).\n");
  EXPECT_EQ(read_bytes(path), "\xB5\xDA" "1\xD4\xC2??\xCA\xD5\xD2\xE6=:5\r\n"
                              "\xB5\xDA" "2\xD4\xC2??\xCA\xD5\xD2\xE6=:5\r\n"
                              "2\xD4\xC2??\xD7\xDC\xBC\xC6\xCA\xD5\xD2\xE6=:10\r\n");

  const ToolResult failed = fuli_sim({"-o", path, "1", "1", "20000", "\U0001F600"});
  EXPECT_EQ(failed.exit_status, 1);
  EXPECT_EQ(failed.err,
            "fuli-sim: warning: 16383 characters were written as \"?\": code page 936 cannot hold them. "
            "The first is \"\U0001F600\" (U+1F600).\n"
            "fuli-sim: Floating point overflow\n");
}

TEST(OutputFile, NoWarningWhereNothingBecameAQuestionMark) {
  ScratchFolder folder;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-o", folder.path("r.TXT"), "5", "0", "2", "个月?"},
        std::vector<std::string>{"--format=csv", "-o", folder.path("r.csv"), "5", "0", "2", "\U0001F600"},
        std::vector<std::string>{"5", "0", "2", "\U0001F600"}}) {
    const ToolResult r = fuli_sim(arguments);
    EXPECT_EQ(r.exit_status, 0) << arguments.back();
    EXPECT_EQ(r.err, "") << arguments.back();
  }
}

TEST(OutputFile, CsvGoesToTheFileToo) {
  ScratchFolder folder;
  const ToolResult r = fuli_sim({"--format", "csv", "--output", folder.path("r.csv"), "1000", "0.05", "2"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(read_bytes(folder.path("r.csv")), "period,value\r\n1,1050\r\n2,1102.5\r\ntotal,2152.5\r\n");
}

TEST(OutputFile, FileThatCannotBeCreated) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.path("sub"));
  const struct {
    std::string path;
    std::string err;
  } cases[] = {
      {folder.path("missing/r.txt"),
       "fuli-sim: Cannot create file \"" + folder.path("missing/r.txt") + "\". No such file or directory\n"},
      {folder.path("sub/./"), "fuli-sim: Cannot create file \"" + folder.path("sub/") + "\". Is a directory\n"},
  };
  for (const auto& c : cases) {
    const ToolResult r = fuli_sim({"--output", c.path, "1000", "0.05", "3"});
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.path("sub")));
  EXPECT_FALSE(std::filesystem::exists(folder.path("missing")));
}

// A file-size limit (ulimit -f) with its signal at the default action: the
// write fails, and the tool says so instead of being ended by the signal.
TEST(OutputFile, FileSizeLimitIsAWriteError) {
  for (const bool earlier_file : {true, false}) {
    ScratchFolder folder;
    const std::string path = folder.path("results.txt");
    if (earlier_file) write_bytes(path, "earlier results\r\n");
    ToolRun run({"--output", path, "1", "0.001", "1000"});
    run.file_size_limit = 4096;

    const ToolResult r = run_tool(run);
    EXPECT_EQ(r.ended_by_signal, 0) << earlier_file;
    EXPECT_EQ(r.exit_status, 1) << earlier_file;
    EXPECT_EQ(r.err, "fuli-sim: Stream write error\n");
    if (earlier_file) {
      EXPECT_EQ(read_bytes(path), "earlier results\r\n");
      EXPECT_EQ(folder.names(), std::vector<std::string>{"results.txt"});
    } else {
      EXPECT_TRUE(folder.names().empty());
    }
  }
}

// A long run ended by a signal leaves the earlier file as it was and nothing
// beside it, even when the signal cannot be caught.
TEST(OutputFile, RunEndedBySignalLeavesNothingBehind) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    for (const bool earlier_file : {true, false}) {
      ScratchFolder folder;
      const std::string path = folder.path("results.txt");
      if (earlier_file) write_bytes(path, "earlier results\r\n");
      ToolRun run({"--output", path, "1", "0", "2147483647"});
      run.signal = signal;
      run.signal_after_bytes = 4 << 20;

      const ToolResult r = run_tool(run);
      EXPECT_EQ(r.ended_by_signal, signal) << strsignal(signal);
      if (earlier_file) {
        EXPECT_EQ(read_bytes(path), "earlier results\r\n") << strsignal(signal);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"results.txt"}) << strsignal(signal);
      } else {
        EXPECT_TRUE(folder.names().empty()) << strsignal(signal);
      }
    }
  }
}

// On a terminal a long run shows how far it is, and clears that line before
// its message. The run here never ends by itself: the test stops taking its
// output once the progress shows, and the tool fails on its next write.
TEST(Progress, OnTerminalShownAndCleared) {
  ToolRun run({"1", "0", "2147483647"});
  run.error_on_terminal = true;
  run.stop_reading_output_at = " of 2147483647 periods";
  const ToolResult r = run_tool(run);

  EXPECT_EQ(r.exit_status, 1);
  const std::string message = "fuli-sim: cannot write to standard output: Broken pipe\r\n";
  ASSERT_TRUE(r.err.ends_with(message)) << r.err;
  EXPECT_TRUE(r.err.starts_with("\rfuli-sim: ")) << r.err;
  EXPECT_NE(r.err.find(" of 2147483647 periods"), std::string::npos);
  // The last progress line is overwritten with blanks, back at the line's start.
  const std::string before_message = r.err.substr(0, r.err.size() - message.size());
  ASSERT_TRUE(before_message.ends_with("\r"));
  const auto clearing = before_message.find_last_of('\r', before_message.size() - 2);
  EXPECT_EQ(before_message.find_first_not_of(' ', clearing + 1), before_message.size() - 1);
}

TEST(Progress, NothingWhenNotATerminal) {
  const ToolResult r = run_tool(ToolRun({"--output", "/dev/null", "1", "0", "2000000"}));
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace fuli::testing
