// SPDX-License-Identifier: GPL-3.0-or-later
#include "console_events_windows.h"

#include <windows.h>

#include <mutex>

namespace fuli::detail {

namespace {

SRWLOCK replacing = SRWLOCK_INIT;

// Runs on a thread of its own that Windows starts for the event.
BOOL WINAPI on_console_event(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
      AcquireSRWLockExclusive(&replacing);  // never given back: the program ends here
      ExitProcess(STATUS_CONTROL_C_EXIT);
    default:
      return FALSE;
  }
}

}  // namespace

void end_on_console_events() {
  static std::once_flag installed;
  std::call_once(installed, [] { SetConsoleCtrlHandler(on_console_event, TRUE); });
}

ReplacingTarget::ReplacingTarget() { AcquireSRWLockExclusive(&replacing); }

ReplacingTarget::~ReplacingTarget() { ReleaseSRWLockExclusive(&replacing); }

}  // namespace fuli::detail
