// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the results pane of the Win32 window under Wine, not a test:
// Calculate to a filled pane for each period count given, then, with the
// last run's lines in the pane, a key typed and Enter near the top, a page
// scrolled, each with its repaint, WM_GETTEXT of the first 10 characters and
// WM_GETTEXTLENGTH, and the process's memory before and after them.
// Usage: pane_bench.exe PERIODS... (bench/windows/pane.sh runs it).
// pane_bench.exe copy PERIODS... or cut PERIODS...: after the runs only
// Ctrl+A and Ctrl+C (or Ctrl+X) in the pane, and the memory after it: a
// process of its own for each, so that its peak is the copy's or the run's.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.h"
#include "results_pane.h"
#include "tform1.h"

using fuli::bench::Clock;
using fuli::bench::handle_waiting_messages;
using fuli::bench::seconds_since;

namespace {

constexpr int kRepeats = 21;

struct Spread {
  double median;
  double slowest;
};

// Milliseconds of `step` followed by the pane's repaint, over kRepeats runs.
template <typename Step>
Spread milliseconds_of(HWND pane, Step step) {
  std::vector<double> times;
  for (int i = 0; i < kRepeats; ++i) {
    const auto started = Clock::now();
    step();
    RedrawWindow(pane, nullptr, nullptr, RDW_UPDATENOW);
    times.push_back(seconds_since(started) * 1000);
    handle_waiting_messages();
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.back()};
}

void print(const char* what, Spread spread) {
  std::printf("%s: median %.3f ms, slowest %.3f ms (%d runs, with the repaint)\n", what, spread.median,
              spread.slowest, kRepeats);
}

void print_memory(const char* when) {
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
  std::printf("memory %s: %.1f MB private, %.1f MB working set, %.1f MB at the peak\n", when,
              memory.PrivateUsage / 1e6, memory.WorkingSetSize / 1e6, memory.PeakWorkingSetSize / 1e6);
}

// Ctrl with `key` typed in the pane, as the keyboard delivers it.
void ctrl_key(HWND pane, UINT key) {
  BYTE state[256];
  GetKeyboardState(state);
  state[VK_CONTROL] = 0x80;
  SetKeyboardState(state);
  SendMessageW(pane, WM_KEYDOWN, key, 1);
  state[VK_CONTROL] = 0;
  SetKeyboardState(state);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  const bool copy = mode == L"copy";
  const bool cut = mode == L"cut";
  const int skipped = copy || cut ? 2 : 1;
  fuli::TForm1 form;
  form.show(SW_SHOWNORMAL);
  handle_waiting_messages();
  fuli::bench::calculate_runs(form, argc - skipped, argv + skipped);

  print_memory("after the runs");
  if (copy || cut) {
    HWND window = form.pane().handle();
    SetFocus(window);
    ctrl_key(window, 'A');
    const auto started = Clock::now();
    ctrl_key(window, copy ? 'C' : 'X');
    std::printf("Ctrl+%c: %.3f s\n", copy ? 'C' : 'X', seconds_since(started));
    print_memory(copy ? "after Ctrl+A, Ctrl+C" : "after Ctrl+A, Ctrl+X");
    return EXIT_SUCCESS;
  }

  fuli::ResultsPane& pane = form.pane();
  HWND window = pane.handle();
  SetFocus(window);
  const auto near_top = pane.editor().document().line_start(10) + 3;
  pane.set_caret(near_top, near_top);
  handle_waiting_messages();
  print("a key typed near the top", milliseconds_of(window, [&] { SendMessageW(window, WM_CHAR, L'7', 1); }));
  print("Enter near the top", milliseconds_of(window, [&] { SendMessageW(window, WM_KEYDOWN, VK_RETURN, 1); }));
  print("a page scrolled", milliseconds_of(window, [&] { SendMessageW(window, WM_VSCROLL, SB_PAGEDOWN, 0); }));
  pane.scroll_to_row(1'000'000);
  print("a page scrolled in the middle",
        milliseconds_of(window, [&] { SendMessageW(window, WM_VSCROLL, SB_PAGEDOWN, 0); }));
  // A caller that wants the text's start: only what fits is read and written.
  wchar_t first_characters[11];
  print("WM_GETTEXT of 10 characters", milliseconds_of(window, [&] {
          SendMessageW(window, WM_GETTEXT, 11, reinterpret_cast<LPARAM>(first_characters));
        }));
  print("WM_GETTEXTLENGTH", milliseconds_of(window, [&] { SendMessageW(window, WM_GETTEXTLENGTH, 0, 0); }));
  print_memory("after WM_GETTEXT");
  return EXIT_SUCCESS;
}
