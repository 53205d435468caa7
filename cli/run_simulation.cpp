// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_simulation.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "destinations.h"
#include "fuli/failure.h"
#include "fuli/gbk.h"
#include "fuli/simulation.h"
#include "line_formats.h"
#include "progress_line.h"
#include "standard_streams.h"

namespace fuli::cli {

namespace {

// Lines are gathered and written in chunks of this size; a slow run still
// shows its lines at least every kFlushInterval.
constexpr std::size_t kChunk = 1 << 20;
constexpr auto kFlushInterval = std::chrono::milliseconds(200);

class Output {
 public:
  Output(Destination& destination, ProgressLine& progress, bool shares_terminal)
      : destination_(destination), progress_(progress), shares_terminal_(shares_terminal) {
    buffer_.reserve(2 * kChunk);  // a chunk and the block that fills it
  }

  std::string& buffer() { return buffer_; }

  // Called after each block of lines: writes a full chunk, or what is there
  // when the last write is long ago, and keeps the progress line current.
  void lines_added(std::int64_t done, std::int64_t total) {
    if (buffer_.size() >= kChunk) flush();
    progress_.update(done, total);
    if (!buffer_.empty() && std::chrono::steady_clock::now() - flushed_ >= kFlushInterval) flush();
  }

  // Lines are counted only when asked: a run of millions of periods need not pay for it.
  void count_lines() { count_lines_ = true; }
  std::size_t lines_written() const { return lines_written_; }

  void flush() {
    if (shares_terminal_) progress_.hide();
    destination_.write(buffer_);
    if (count_lines_) lines_written_ += std::size_t(std::count(buffer_.begin(), buffer_.end(), '\n'));
    buffer_.clear();
    flushed_ = std::chrono::steady_clock::now();
  }

 private:
  Destination& destination_;
  ProgressLine& progress_;
  bool shares_terminal_;
  std::string buffer_;
  bool count_lines_ = false;
  std::size_t lines_written_ = 0;
  std::chrono::steady_clock::time_point flushed_ = std::chrono::steady_clock::now();
};

}  // namespace

void report(const std::string& message_utf8) {
  write_to(Stream::kError, "fuli-sim: " + message_utf8 + "\n");  // failing, there is nowhere left to tell
}

int run_simulation(const Options& options) {
  const char separator = options.decimal_separator;
  ProgressLine progress;
  std::optional<std::string> failure;
  // Every text line of a results file holds the unit, in code page 936.
  const bool unit_in_file = options.output && options.format == Format::kText;
  const Unwritable in_unit = unit_in_file ? unwritable_in_gbk(options.unit) : Unwritable{};
  std::size_t lines_written = 0;
  try {
    const auto destination = options.output ? results_file(*options.output) : standard_output();
    Output output(*destination, progress, !options.output && is_terminal(Stream::kOutput));
    LineFormat format(options.format, options.output.has_value(), separator);
    if (in_unit.count > 0) output.count_lines();

    Simulation simulation(RunInputs{utf8_to_gbk(options.principal), utf8_to_gbk(options.rate),
                                    utf8_to_gbk(options.periods), utf8_to_gbk(options.unit),
                                    separator},
                          format.line_form());
    format.append_header(output.buffer());
    try {
      while (format.append_lines(output.buffer(), simulation) != 0) {
        output.lines_added(simulation.periods_done(), simulation.period_count());
      }
    } catch (const Failure& run_failure) {
      failure = gbk_to_utf8(run_failure.message());
    }
    // The lines before a failure are kept, as the window's pane keeps them.
    output.flush();
    destination->finish();
    lines_written = output.lines_written();
  } catch (const OutputError& error) {
    progress.hide();
    report(error.what());
    return 1;
  }
  progress.hide();
  if (in_unit.count > 0 && lines_written > 0) {
    // The file is written as the window would save it; the user hears of what it could not hold.
    report("warning: " + unwritable_notice({in_unit.count * lines_written, in_unit.first}));
  }
  if (failure) {
    report(*failure);
    return 1;
  }
  return 0;
}

}  // namespace fuli::cli
