// SPDX-License-Identifier: GPL-3.0-or-later
// A named temporary file is removed when SIGINT, SIGTERM or SIGHUP ends the
// program at the signal's default action; a signal the program ignores or
// handles itself is left to the program.
#include "removal_on_signal_posix.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace fuli {
namespace {

using testing::ScratchFolder;
using testing::write_bytes;

void count_signal(int) {}

// Runs body in a child process with the signal at the given action and gives
// back how the child ended: the signal that ended it, or 0 after exiting.
int signal_ending(int signal_number, void (*action)(int), void (*body)()) {
  const pid_t child = fork();
  if (child == 0) {
    signal(signal_number, action);
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

std::string g_path;  // the file the child covers
int g_signal = 0;

void raise_while_covered() {
  const detail::RemovalOnSignal removal(g_path);
  raise(g_signal);
}

void raise_after_cover_ended() {
  { const detail::RemovalOnSignal removal(g_path); }
  raise(g_signal);
}

TEST(RemovalOnSignal, EndingSignalRemovesTheFile) {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    ScratchFolder folder;
    g_path = folder.path(".results.txt.tmp");
    g_signal = signal_number;
    write_bytes(g_path, "half");
    EXPECT_EQ(signal_ending(signal_number, SIG_DFL, raise_while_covered), signal_number);
    EXPECT_TRUE(folder.names().empty()) << strsignal(signal_number);
  }
}

TEST(RemovalOnSignal, SignalsTheProgramTakesCareOfAndEndedCoverKeepTheFile) {
  const struct {
    const char* name;
    void (*action)(int);
    void (*body)();
    int ending;
  } cases[] = {
      {"ignored", SIG_IGN, raise_while_covered, 0},
      {"handled by the program", count_signal, raise_while_covered, 0},
      {"after the cover ended", SIG_DFL, raise_after_cover_ended, SIGTERM},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    g_path = folder.path("kept.txt");
    g_signal = SIGTERM;
    write_bytes(g_path, "kept");
    EXPECT_EQ(signal_ending(SIGTERM, c.action, c.body), c.ending) << c.name;
    EXPECT_EQ(folder.names(), std::vector<std::string>{"kept.txt"}) << c.name;
  }
}

}  // namespace
}  // namespace fuli
