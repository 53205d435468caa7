// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the results pane the window had before its own, Windows'
// multi-line edit control (edit_control_pane.*), under Wine, not a test: in
// the window, at the pane's place and with its font, for each period count
// given the run's lines moved into the control as Calculate moved them, to a
// filled pane; after the last of them the same key, Enter and page as
// window_bench, reading the text for Save and writing the file, and the
// process's peak memory.
// Usage: edit_control_bench.exe PERIODS... (bench/windows/run.sh runs it).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.h"
#include "edit_control_pane.h"
#include "fuli/results_file.h"
#include "fuli/simulation.h"
#include "results_pane.h"
#include "tform1.h"
#include "wide_text.h"

using fuli::bench::Clock;
using fuli::bench::EditControlPane;
using fuli::bench::handle_waiting_messages;
using fuli::bench::seconds_since;

namespace {

// The lines of a run of `periods` from 1000 at 0.0000001, into the pane in
// batches as the Calculate command hands them over.
void calculate(EditControlPane& pane, const std::wstring& periods) {
  constexpr std::size_t kBatchLines = 4096;
  pane.empty();
  fuli::Simulation run(fuli::RunInputs{"1000", "0.0000001", fuli::wide_to_gbk(periods), "\xc4\xea", '.'});
  std::vector<std::string> batch;
  for (auto line = run.next(); line; line = run.next()) {
    batch.emplace_back(line->text);
    if (batch.size() == kBatchLines || line->is_total) {
      pane.queue(batch);
      batch.clear();
      pane.flush([](long long) {
        handle_waiting_messages();
        return true;
      });
    }
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  fuli::TForm1 form;
  form.show(SW_SHOWNORMAL);
  handle_waiting_messages();
  HWND own_pane = form.pane().handle();
  RECT place;
  GetWindowRect(own_pane, &place);
  MapWindowPoints(HWND_DESKTOP, GetParent(own_pane), reinterpret_cast<POINT*>(&place), 2);
  HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                                  ES_WANTRETURN,
                              place.left, place.top, place.right - place.left, place.bottom - place.top,
                              GetParent(own_pane), nullptr, GetModuleHandleW(nullptr), nullptr);
  ShowWindow(own_pane, SW_HIDE);
  SendMessageW(edit, WM_SETFONT, SendMessageW(own_pane, WM_GETFONT, 0, 0), TRUE);
  SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
  EditControlPane pane(edit);

  for (int i = 1; i < argc; ++i) {
    const auto clicked = Clock::now();
    calculate(pane, argv[i]);
    handle_waiting_messages();
    std::printf("%ls periods: the edit control filled %.3f s (%ld lines shown)\n", argv[i], seconds_since(clicked),
                static_cast<long>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0)));
    std::fflush(stdout);
  }

  const auto after_second_line = static_cast<WPARAM>(SendMessageW(edit, EM_LINEINDEX, 2, 0) - 2);
  fuli::bench::measure_editing_near_the_top(
      edit, [&] { SendMessageW(edit, EM_SETSEL, after_second_line, static_cast<LPARAM>(after_second_line)); });

  const auto saving = Clock::now();
  const std::string text = fuli::wide_to_gbk(pane.text());
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  const std::string path = std::string(folder) + "fuli-edit-control-bench.TXT";
  fuli::write_results_file(path, text);
  std::printf("Save after the last run: %.3f s for %zu bytes\n", seconds_since(saving), text.size());
  DeleteFileA(path.c_str());
  fuli::bench::print_memory("at the end");
  return EXIT_SUCCESS;
}
