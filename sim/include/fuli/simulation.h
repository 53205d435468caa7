// One simulation run: four input texts in, the result lines out, one at a time.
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

struct ResultLine {
  bool is_total = false;
  std::int32_t period = 0;  // 1..period count; 0 on the total line
  Extended value = 0;       // period value, or the running total
  std::string_view text;    // the whole line in code page 936, valid until the next call
};

// Streams a run's lines in order. Each call to next() yields the next line or,
// after the total line, nothing. A failure is thrown by the call that reaches it,
// so the lines already yielded are exactly those that stand before it; after a
// failure the run is over. Memory stays constant whatever the period count.
class Simulation {
 public:
  explicit Simulation(RunInputs inputs);
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  std::optional<ResultLine> next();

  // The period count once it has been read (after the first call to next()).
  std::int32_t period_count() const;
  // Periods whose line has been yielded so far.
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
