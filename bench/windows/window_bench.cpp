// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the Win32 window under Wine, not a test: start-up to a painted
// window, Calculate to a filled pane for each period count given; after the
// last of them a key and Enter near the pane's top and a page scrolled, each
// with its repaint, Save's work (reading the pane, writing the results file)
// and the process's peak memory.
// Usage: window_bench.exe PERIODS... (bench/windows/run.sh runs it).
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_support.h"
#include "fuli/results_file.h"
#include "tform1.h"
#include "win32_window_layer.h"

using fuli::bench::Clock;
using fuli::bench::handle_waiting_messages;
using fuli::bench::measure_editing_near_the_top;
using fuli::bench::print_memory;
using fuli::bench::seconds_since;

int wmain(int argc, wchar_t** argv) {
  const auto started = Clock::now();
  fuli::TForm1 form;
  form.show(SW_SHOWNORMAL);
  handle_waiting_messages();
  std::printf("start-up to a painted window: %.3f s (the process start under Wine comes on top)\n",
              seconds_since(started));

  fuli::bench::calculate_runs(form, argc - 1, argv + 1);

  fuli::ResultsPane& pane = form.pane();
  const auto after_second_line = pane.editor().document().line_end(1);
  measure_editing_near_the_top(pane.handle(), [&] { pane.set_caret(after_second_line, after_second_line); });

  const auto saving = Clock::now();
  const std::string text = form.window_layer().pane_text();
  const double reading = seconds_since(saving);
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  const std::string path = std::string(folder) + "fuli-window-bench.TXT";
  fuli::write_results_file(path, text);
  std::printf("Save after the last run: %.3f s for %zu bytes (reading the pane %.3f s)\n",
              seconds_since(saving), text.size(), reading);
  DeleteFileA(path.c_str());
  print_memory("at the end");
  return EXIT_SUCCESS;
}
