// SPDX-License-Identifier: GPL-3.0-or-later
// The Calculate command: one simulation run streamed into the results pane.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "commands.h"
#include "fuli/failure.h"
#include "fuli/simulation.h"
#include "results_pane_limit.h"

namespace fuli {
namespace {

// Lines go to the pane in batches, so that a long run costs few pane updates
// yet the window still hears from the run (report_progress) several times a
// second. A batch ends at whichever bound comes first.
constexpr std::size_t kBatchMaxLines = 65'536;
constexpr std::size_t kBatchMaxBytes = 4 << 20;
constexpr auto kBatchMaxTime = std::chrono::milliseconds(16);
// Reading the clock costs more than making a line, so it is read only this often.
constexpr std::size_t kLinesBetweenClockReads = 256;

// The batch keeps its strings from one batch to the next, so that a line is
// copied into storage already there rather than into a new allocation.
class PaneBatch {
 public:
  explicit PaneBatch(WindowLayer& window) : window_(window) { restart(); }

  void add(std::string_view line) {
    if (count_ < lines_.size()) {
      lines_[count_].assign(line);
    } else {
      lines_.emplace_back(line);
    }
    ++count_;
    bytes_ += line.size();
  }

  bool full() const {
    return count_ >= kBatchMaxLines || bytes_ >= kBatchMaxBytes ||
           (count_ % kLinesBetweenClockReads == 0 &&
            std::chrono::steady_clock::now() - started_ >= kBatchMaxTime);
  }

  void flush() {
    if (count_ != 0) {
      lines_.resize(count_);
      window_.append_lines(lines_);
    }
    restart();
  }

 private:
  void restart() {
    count_ = 0;
    bytes_ = 0;
    started_ = std::chrono::steady_clock::now();
  }

  WindowLayer& window_;
  std::vector<std::string> lines_;  // count_ of them make the batch
  std::size_t count_ = 0;
  std::size_t bytes_ = 0;
  std::chrono::steady_clock::time_point started_;
};

// Runs the simulation into the pane. A failure of the run reaches the caller
// only after every line before it is in the pane. Returns normally both when
// the run is complete and when the user cancelled it.
void stream_run_into_pane(WindowLayer& window, Simulation& run) {
  PaneBatch batch(window);
  const std::int32_t limit = window.pane_period_line_limit();
  for (;;) {
    if (run.periods_done() == limit && run.period_count() > limit) {
      batch.flush();
      throw Failure(pane_limit_message(limit));
    }
    std::optional<ResultLine> line;
    try {
      line = run.next();
    } catch (...) {
      batch.flush();
      throw;
    }
    if (!line) break;
    batch.add(line->text);
    if (batch.full()) {
      batch.flush();
      if (!window.report_progress(run.periods_done(), run.period_count())) return;
    }
  }
  batch.flush();
}

}  // namespace

RunInputs read_run_inputs(WindowLayer& window) {
  RunInputs inputs;
  inputs.principal = window.read_text(Control::Principal);
  inputs.rate = window.read_text(Control::Rate);
  inputs.period_count = window.read_text(Control::PeriodCount);
  inputs.unit = window.read_text(Control::Unit);
  inputs.decimal_separator = window.decimal_separator();
  return inputs;
}

void Commands::calculate() {
  window_.empty_pane();
  // The progress display ends with the run however the run ends. Done without
  // a destructor so that a throwing end_progress cannot terminate the program.
  try {
    Simulation run(read_run_inputs(window_));
    stream_run_into_pane(window_, run);
  } catch (...) {
    window_.end_progress();
    throw;
  }
  window_.end_progress();
}

}  // namespace fuli
