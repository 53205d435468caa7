// SPDX-License-Identifier: GPL-3.0-or-later
// One simulation run: four input texts in, the result lines out, one at a time
// or in blocks, in the encoding their consumer wants.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuli/extended.h"

namespace fuli {

struct RunInputs {
  std::string principal;     // principal field, code page 936
  std::string rate;          // rate per period field
  std::string period_count;  // period count field
  std::string unit;          // period unit box, copied into every line
  char decimal_separator = '.';
};

// The bytes the lines are made in: code page 936, as the calculator holds every
// text, or UTF-8 for a terminal or a pipe.
enum class LineEncoding { CodePage936, Utf8 };

// How each line is written: its encoding and the bytes that end it.
struct LineForm {
  LineEncoding encoding = LineEncoding::CodePage936;
  std::string line_end;  // after every line: "\r\n", "\n" or nothing
};

struct ResultLine {
  bool is_total = false;
  std::int32_t period = 0;  // 1..period count; 0 on the total line
  Extended value = 0;       // period value, or the running total
  std::string_view text;    // the whole line in the line form, valid until the next call
};

// Streams a run's lines in order, either one at a time (next) or a block at a
// time straight into the caller's buffer (append_lines), or only their values
// (append_values); one run uses one of the three. A failure reaches the
// caller only after every line that stands before it; after a failure the run
// is over. Memory stays bounded whatever the period count.
class Simulation {
 public:
  explicit Simulation(RunInputs inputs, LineForm form = {});
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  // The next line or, after the total line, nothing. A failure is thrown by
  // the call that reaches it, so the lines already yielded are exactly those
  // that stand before it.
  std::optional<ResultLine> next();

  // Appends the next block of lines (a few hundred at most) to out and returns
  // how many; 0 once the total line is out. A failure is thrown after the lines
  // before it have been appended.
  std::size_t append_lines(std::string& out);

  // Appends the values of the next block of periods (a few hundred at most)
  // to out and returns how many; 0 once the last period's is out. They are
  // the lines' values without the lines' text, for a reader that wants only
  // the numbers; no total is made. A failure is thrown after the values
  // before it have been appended.
  std::size_t append_values(std::vector<Extended>& out);

  // The period count once it has been read (after the first call to next() or append_lines()).
  std::int32_t period_count() const;
  // Periods whose line has been handed out so far.
  std::int64_t periods_done() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// All lines of a run, and the failure's message where it stopped early.
struct RunResult {
  std::vector<std::string> lines;
  std::optional<std::string> failure;
};
RunResult run_to_completion(const RunInputs& inputs);

}  // namespace fuli
