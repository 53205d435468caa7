// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the fuli-sim executable as a user would and collects what it gives back.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace fuli::testing {

struct ToolResult {
  int exit_status = -1;  // -1 when the tool did not exit normally
  int ended_by_signal = 0;  // the signal that ended the tool, if one did
  std::string out;
  std::string err;
};

struct ToolRun {
  explicit ToolRun(std::vector<std::string> arguments_given) : arguments(std::move(arguments_given)) {}

  std::vector<std::string> arguments;
  // "NAME=value" entries that replace the environment's; LC_ALL is "C.UTF-8"
  // unless given here.
  std::vector<std::string> environment;
  // Standard error goes to a pseudo-terminal instead of a pipe.
  bool error_on_terminal = false;
  // When not 0, files the tool writes may grow to this many bytes only. The
  // limit's signal, SIGXFSZ, is at its default action, which ends a program.
  unsigned long file_size_limit = 0;
  // When not 0, this signal is sent to the tool once it has written
  // signal_after_bytes bytes (to any file), at the signal's default action.
  int signal = 0;
  unsigned long signal_after_bytes = 0;
  // When not empty: once standard error shows this text, standard output is no
  // longer read, so that the tool's next write to it fails (EPIPE). A tool that
  // has not shown it after two minutes is killed.
  std::string stop_reading_output_at;
  // Where standard output goes: a pipe the test reads, a full device
  // (/dev/full: every write fails with ENOSPC) or nowhere (closed: EBADF).
  enum class Output { kPipe, kFullDevice, kClosed };
  Output output = Output::kPipe;
};

ToolResult run_tool(const ToolRun& run);

}  // namespace fuli::testing
