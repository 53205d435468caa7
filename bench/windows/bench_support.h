// SPDX-License-Identifier: GPL-3.0-or-later
// What the Win32 window's benchmarks share: a clock, the message pump, a text
// box's key, Enter and page measured with their repaint, the process's
// memory, and Calculate runs to a filled pane.
#pragma once

#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <functional>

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

// The mean time of `action` on `box` with the repaint it causes, over `count` times.
inline double mean_painted(HWND box, int count, const std::function<void()>& action) {
  handle_waiting_messages();
  const auto started = Clock::now();
  for (int i = 0; i < count; ++i) {
    action();
    UpdateWindow(box);
  }
  return seconds_since(started) / count;
}

// A key typed and Enter pressed near the top of a text box of many lines
// (after `place_caret`, which puts the caret there), and a page scrolled
// down, each with its repaint, in milliseconds.
inline void measure_editing_near_the_top(HWND box, const std::function<void()>& place_caret) {
  constexpr int kCount = 20;
  const double key = mean_painted(box, kCount, [&] {
    place_caret();
    SendMessageW(box, WM_KEYDOWN, 'X', 1);
    SendMessageW(box, WM_CHAR, L'x', 1);
  });
  const double enter = mean_painted(box, kCount, [&] {
    place_caret();
    SendMessageW(box, WM_KEYDOWN, VK_RETURN, 1);
    SendMessageW(box, WM_CHAR, L'\r', 1);
  });
  const double page = mean_painted(box, kCount, [&] { SendMessageW(box, WM_VSCROLL, SB_PAGEDOWN, 0); });
  std::printf("near the top: a key %.2f ms, Enter %.2f ms; a page scrolled %.2f ms (each with its repaint)\n",
              key * 1e3, enter * 1e3, page * 1e3);
}

// The process's peak working set and peak private bytes so far (Wine counts
// no current private bytes; its peak commit charge stands for them).
inline void print_memory(const char* when) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  std::printf("memory %s: peak working set %.1f MB, peak private bytes %.1f MB\n", when,
              counters.PeakWorkingSetSize / 1048576.0, counters.PeakPagefileUsage / 1048576.0);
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
