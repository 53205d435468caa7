// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace fuli::testing {

namespace {

std::vector<std::string> environment_for(const ToolRun& run) {
  std::vector<std::string> result = {"LC_ALL=C.UTF-8"};
  // The name is the text before the first '='. An entry without '=' counts as a name of its own in
  // full.
  const auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  for (const auto& entry : run.environment) {
    std::erase_if(result, [&](const std::string& e) { return name_of(e) == name_of(entry); });
    result.push_back(entry);
  }
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const bool replaced = std::any_of(result.begin(), result.end(), [&](const std::string& r) {
      return name_of(r) == name_of(entry);
    });
    if (!replaced) result.push_back(entry);
  }
  return result;
}

// A pseudo-terminal: ends[0] is read by the test, ends[1] is the tool's terminal.
void open_terminal(int ends[2]) {
  // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal. O_CLOEXEC
  // keeps this end out of the tool once it has exec'd.
  ends[0] = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (ends[0] < 0 || grantpt(ends[0]) != 0 || unlockpt(ends[0]) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  // ptsname names the other side of the pair; that side becomes the tool's standard error.
  ends[1] = open(ptsname(ends[0]), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (ends[1] < 0) throw std::runtime_error("no pseudo-terminal");
}

// The bytes the process has handed to write() so far ("wchar" in /proc/PID/io).
unsigned long bytes_written_by(pid_t process) {
  // The file holds "name: value" pairs, read here as alternating words. If it cannot be read or
  // has no wchar line, the result is 0.
  std::ifstream io("/proc/" + std::to_string(process) + "/io");
  std::string name;
  unsigned long value = 0;
  while (io >> name >> value) {
    if (name == "wchar:") return value;
  }
  return 0;
}

// The signals a test sends or provokes act as they would for a user: at their
// default action, whatever the test runner has set.
void default_signal_actions() {
  // This runs in the child between fork and execve. Handlers reset to SIG_DFL and the emptied mask
  // carry over into the tool. SIGPIPE is left alone, so an ignore set just before stays in force.
  for (const int s : {SIGXFSZ, SIGINT, SIGTERM, SIGHUP}) signal(s, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace

// Forks, and the child sets up its streams and execs FULI_SIM_PATH. The parent reads both streams
// until each is closed, then reaps the child. It throws std::runtime_error if a pipe or
// pseudo-terminal cannot be made.
ToolResult run_tool(const ToolRun& run) {
  int out_pipe[2];
  int err_pipe[2];
  // Every end is close-on-exec; the tool keeps only the copies dup2 places on 1 and 2, since dup2
  // clears that flag.
  if (pipe2(out_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  if (run.error_on_terminal) {
    open_terminal(err_pipe);
  } else if (pipe2(err_pipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }

  std::vector<std::string> argv_strings = {FULI_SIM_PATH};
  argv_strings.insert(argv_strings.end(), run.arguments.begin(), run.arguments.end());
  std::vector<char*> argv;
  // The pointers point into argv_strings and env_strings, which are built before fork and outlive
  // execve.
  for (auto& a : argv_strings) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_strings = environment_for(run);
  std::vector<char*> envp;
  for (auto& e : env_strings) envp.push_back(e.data());
  envp.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    // With kFullDevice or kClosed the pipe's write end is not dup'd, so it closes at execve. The
    // parent then reads end of file at once, and the loop still ends.
    if (run.output == ToolRun::Output::kPipe) dup2(out_pipe[1], STDOUT_FILENO);
    else if (run.output == ToolRun::Output::kFullDevice) dup2(open("/dev/full", O_WRONLY | O_CLOEXEC), STDOUT_FILENO);
    else close(STDOUT_FILENO);
    dup2(err_pipe[1], STDERR_FILENO);
    // An ignored SIGPIPE survives execve, so a write to the abandoned pipe fails with EPIPE
    // instead of ending the tool.
    if (!run.stop_reading_output_at.empty()) signal(SIGPIPE, SIG_IGN);
    default_signal_actions();
    if (run.file_size_limit != 0) {
      const rlimit limit{run.file_size_limit, run.file_size_limit};
      // Soft and hard limits are both set to the same value, so the tool cannot raise it again.
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Standard input is /dev/null, so the tool never reads the runner's input.
    const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
    dup2(nothing, STDIN_FILENO);
    execve(argv[0], argv.data(), envp.data());
    // 127 marks a failed execve. _exit skips the forked test process's exit handlers and stdio
    // flushing.
    _exit(127);
  }
  // The parent must drop its write ends. Otherwise read would never see end of file after the tool
  // exits.
  close(out_pipe[1]);
  close(err_pipe[1]);

  ToolResult result;
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_ends = 2;
  const bool stops = !run.stop_reading_output_at.empty();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  bool signalled = false;
  while (open_ends > 0) {
    // The deadline applies only to runs that may stall on purpose. SIGKILL closes the tool's ends,
    // so the loop then finishes.
    if ((stops || run.signal != 0) && std::chrono::steady_clock::now() > deadline) kill(child, SIGKILL);
    if (run.signal != 0 && !signalled && bytes_written_by(child) >= run.signal_after_bytes) {
      kill(child, run.signal);
      signalled = true;
    }
    // Polls every 10 ms while a signal is still due, so the byte count is checked often. Otherwise
    // it polls every second. A timeout or an error goes back to the deadline and signal checks.
    if (poll(fds, 2, run.signal != 0 && !signalled ? 10 : 1000) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {  // a terminal reports EIO once its last user has gone
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_ends;
      }
    }
    // Closing the read end counts as one closed end. The tool's next write to standard output then
    // fails with EPIPE.
    if (stops && fds[0].fd >= 0 && result.err.find(run.stop_reading_output_at) != std::string::npos) {
      close(fds[0].fd);
      fds[0].fd = -1;
      --open_ends;
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A killed tool gives exit_status -1 and its signal number; a normal exit gives ended_by_signal
  // 0.
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.ended_by_signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return result;
}

}  // namespace fuli::testing
