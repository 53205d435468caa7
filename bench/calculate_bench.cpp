// SPDX-License-Identifier: GPL-3.0-or-later
// The window's Calculate without the pane: the commands and the core for a
// 10^6-period run, the lines handed to a window layer that only counts them.
// Beside the window benchmark (bench/qt, the same run into the real pane) this
// gives the share of a Calculate spent outside the pane.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "commands.h"
#include "window_layer.h"

namespace {

class CountingWindow : public fuli::WindowLayer {
 public:
  std::string read_text(fuli::Control control) override {
    switch (control) {
      case fuli::Control::Principal: return "1000";
      case fuli::Control::Rate: return "0.0000001";  // the window benchmark's inputs
      case fuli::Control::PeriodCount: return "1000000";
      case fuli::Control::Unit: return "\xC4\xEA";  // 年
    }
    return {};
  }
  void set_field_text(fuli::Field, std::string_view) override {}
  void empty_pane() override { lines = 0; }
  void append_lines(const std::vector<std::string>& batch) override {
    lines += batch.size();
    benchmark::DoNotOptimize(batch.data());
  }
  std::string pane_text(fuli::Unwritable&) override { return {}; }
  std::optional<std::string> ask_save_path(const fuli::SaveDialogSettings&, std::string_view) override {
    return std::nullopt;
  }
  void open_web_page(std::string_view) override {}
  void show_error(std::string_view) override {}
  void show_information(std::string_view) override {}
  char decimal_separator() override { return '.'; }
  bool report_progress(long long, long long) override { return true; }
  void end_progress() override {}

  std::size_t lines = 0;
};

void CalculateOutsideThePane(benchmark::State& state) {
  CountingWindow window;
  fuli::Commands commands(window, "fuli.example.org");
  for (auto _ : state) commands.calculate();
  state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(window.lines));
}
BENCHMARK(CalculateOutsideThePane)->Unit(benchmark::kMillisecond);

}  // namespace
