// What the Win32 window's benchmarks share: a clock and the message pump.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdio>

#include "results_pane.h"
#include "tform1.h"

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

// Calculate from 1000 at the rate 0.0000001 for each period count given,
// each to a filled and painted pane, with its time printed.
inline void calculate_runs(TForm1& form, int count, wchar_t** period_counts) {
  SetWindowTextW(form.Edit1, L"1000");
  SetWindowTextW(form.Edit2, L"0.0000001");
  for (int i = 0; i < count; ++i) {
    SetWindowTextW(form.Edit3, period_counts[i]);
    const auto clicked = Clock::now();
    form.BitBtn3Click();
    handle_waiting_messages();
    const double calculate = seconds_since(clicked);
    std::printf("%ls periods: Calculate to a filled pane %.3f s (%td lines)\n", period_counts[i], calculate,
                form.pane().editor().document().line_count());
  }
}

}  // namespace fuli::bench
