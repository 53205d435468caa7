// SPDX-License-Identifier: GPL-3.0-or-later
// Save with a full results pane: reading the pane's text with CR LF line
// breaks and writing the results file, the work of the Save command once the
// dialog has given its path. 10^6 lines of a Calculate run.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "fuli/results_file.h"
#include "result_lines.h"

namespace {

using fuli::bench::fill_pane;

// The pane's text in code page 936, as Save reads it.
void ReadPaneText(benchmark::State& state) {
  fuli::TForm1 form;
  fill_pane(form, state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(form.window_layer().pane_text());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReadPaneText)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);

void SavePane(benchmark::State& state) {
  fuli::TForm1 form;
  const auto count = state.range(0);
  fill_pane(form, count);
  QTemporaryDir folder;
  const std::string path = QDir(folder.path()).filePath(QStringLiteral("results.TXT")).toStdString();
  for (auto _ : state) {
    const std::string text = form.window_layer().pane_text();
    fuli::write_results_file(path, text);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(SavePane)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
