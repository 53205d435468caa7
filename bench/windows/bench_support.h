// What the Win32 window's benchmarks share: a clock and the message pump.
#pragma once

#include <windows.h>

#include <chrono>

namespace fuli::bench {

using Clock = std::chrono::steady_clock;

inline double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Handles every waiting message, painting included.
inline void handle_waiting_messages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace fuli::bench
