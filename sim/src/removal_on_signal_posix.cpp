// SPDX-License-Identifier: GPL-3.0-or-later
#include "removal_on_signal_posix.h"

#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace fuli::detail {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];
constexpr int kSlots = 8;

// Read by the handler, so written only while the signals are blocked.
char g_paths[kSlots][PATH_MAX];
volatile sig_atomic_t g_used[kSlots];
int g_covered = 0;
bool g_installed[kSignalCount];

void remove_and_end(int signal_number) {
  for (int i = 0; i < kSlots; ++i) {
    if (g_used[i] != 0) unlink(g_paths[i]);
  }
  // SA_RESETHAND has put back the default action: once this handler returns,
  // the signal ends the program with the status it would have had.
  raise(signal_number);
}

// The signals stay pending while the table changes.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int s : kEndingSignals) sigaddset(&ending, s);
    pthread_sigmask(SIG_BLOCK, &ending, &previous_);
  }
  ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

void install_handlers() {
  for (int i = 0; i < kSignalCount; ++i) {
    struct sigaction current {};
    sigaction(kEndingSignals[i], nullptr, &current);
    g_installed[i] = (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
    if (!g_installed[i]) continue;
    struct sigaction removal {};
    removal.sa_handler = remove_and_end;
    sigemptyset(&removal.sa_mask);
    for (const int s : kEndingSignals) sigaddset(&removal.sa_mask, s);
    removal.sa_flags = SA_RESETHAND;
    sigaction(kEndingSignals[i], &removal, nullptr);
  }
}

// Back to the default action, unless the program has set its own meanwhile.
void remove_handlers() {
  for (int i = 0; i < kSignalCount; ++i) {
    if (!g_installed[i]) continue;
    struct sigaction current {};
    sigaction(kEndingSignals[i], nullptr, &current);
    if (current.sa_handler == remove_and_end) signal(kEndingSignals[i], SIG_DFL);
  }
}

}  // namespace

RemovalOnSignal::RemovalOnSignal(const std::string& path) : slot_(-1) {
  if (path.size() >= PATH_MAX) return;
  const SignalsBlocked blocked;
  for (int i = 0; i < kSlots && slot_ < 0; ++i) {
    if (g_used[i] == 0) slot_ = i;
  }
  if (slot_ < 0) return;
  std::memcpy(g_paths[slot_], path.c_str(), path.size() + 1);
  g_used[slot_] = 1;
  if (g_covered++ == 0) install_handlers();
}

RemovalOnSignal::~RemovalOnSignal() {
  if (slot_ < 0) return;
  const SignalsBlocked blocked;
  g_used[slot_] = 0;
  if (--g_covered == 0) remove_handlers();
}

}  // namespace fuli::detail
