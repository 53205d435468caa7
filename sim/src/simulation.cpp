// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuli/simulation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <exception>
#include <utility>

#include "fuli/failure.h"
#include "fuli/gbk.h"
#include "number_forms_internal.h"
#include "x87_guard.h"

namespace fuli {
namespace {

// The fixed parts of the lines, in code page 936.
constexpr std::string_view kPeriodPrefix = "\xB5\xDA";                          // 第
constexpr std::string_view kPeriodInfix = "\xCA\xD5\xD2\xE6=:";                 // 收益=:
constexpr std::string_view kTotalInfix = "\xD7\xDC\xBC\xC6\xCA\xD5\xD2\xE6=:";  // 总计收益=:

// Lines are made ahead in blocks, so that switching the floating-point mode in
// and out is paid once a block rather than once a line.
constexpr std::size_t kBlockLines = 512;
constexpr std::size_t kBlockBytes = 64 * 1024;

// Products of the squares for every combination of the low bits of a period
// number. A block never spans two values of the high bits.
constexpr int kLowBits = 16;
constexpr std::uint32_t kLowMask = (1u << kLowBits) - 1;

[[noreturn]] void fail_overflow() { throw Failure("Floating point overflow"); }

enum class Phase { NotStarted, Periods, Total, Done };

struct MadeLine {
  std::size_t offset, length;
  bool is_total;
  std::int32_t period;
  Extended value;
};

}  // namespace

struct Simulation::State {
  RunInputs inputs;
  LineForm form;
  Phase phase = Phase::NotStarted;
  std::int32_t count = 0;
  std::int64_t next_period = 1;
  Extended principal = 0;
  // The growth factor (rate + 1) to the power 2^i. A period's power multiplies
  // some of them, from the lowest bit of its number up; one that overflowed
  // stays infinite and fails the first period that needs it, exactly where
  // squaring in that period would.
  std::array<Extended, 32> squares{};
  // low_products[r]: the squares for the set bits of r multiplied in that order,
  // the same roundings every period whose number ends in the bits of r makes.
  std::vector<Extended> low_products;
  Extended total = 0;
  // The start of the next period line in the line form: the prefix, the period
  // number and the middle (unit + "收益=:"), converted once a run. The period
  // number's digits, at [period_first, period_first + period_length), are
  // stepped in place from line to line.
  std::string head;
  std::size_t period_first = 0;
  std::size_t period_length = 0;

  std::string block;  // the lines made ahead for next()
  std::vector<MadeLine> made;
  std::size_t cursor = 0;
  std::exception_ptr failure;
  std::int64_t periods_done = 0;

  void start();
  std::string encoded(std::string_view gbk) const;
  std::size_t period_line_room() const;
  void step_period_number();
  std::size_t compute_values(std::size_t wanted, Extended* values, bool& overflow);
  void make_period_lines(std::string& out, std::size_t wanted, std::vector<MadeLine>* made_lines);
  void make_period_values(std::vector<Extended>& out, std::size_t wanted);
  void make_total_line(std::string& out, std::vector<MadeLine>* made_lines);
  std::size_t make_block(std::string& out, std::vector<MadeLine>* made_lines,
                         std::vector<Extended>* values = nullptr);
};

void Simulation::State::start() {
  const auto count_value = detail::integer_from_text(inputs.period_count);
  if (!count_value) detail::fail_integer(inputs.period_count);
  count = *count_value;
  total = 0.0L;
  if (count < 1) {
    phase = Phase::Total;
    return;
  }
  const auto rate = detail::decimal_from_text(inputs.rate, inputs.decimal_separator);
  if (!rate) detail::fail_decimal(inputs.rate);
  const Extended growth = *rate + 1.0L;
  const auto principal_value = detail::decimal_from_text(inputs.principal, inputs.decimal_separator);
  if (!principal_value) detail::fail_decimal(inputs.principal);
  principal = *principal_value;

  squares[0] = growth;
  const int highest = std::bit_width(std::uint32_t(count)) - 1;
  for (int i = 1; i <= highest; ++i) squares[i] = squares[i - 1] * squares[i - 1];
  const std::size_t low_count = std::min<std::size_t>(std::size_t(count) + 1, std::size_t{1} << kLowBits);
  low_products.resize(low_count);
  low_products[0] = 1.0L;
  for (std::size_t r = 1; r < low_count; ++r) {
    const int top = std::bit_width(r) - 1;
    const std::size_t rest = r & ~(std::size_t{1} << top);
    // 1 x the first square is exact, so a single bit needs no product.
    low_products[r] = rest == 0 ? squares[top] : low_products[rest] * squares[top];
  }
  // Each piece is whole characters and the period number is ASCII, so the
  // pieces converted apart give the bytes of the line converted as a whole.
  head = encoded(kPeriodPrefix);
  period_first = head.size();
  period_length = 1;
  head += '1';
  head += encoded(inputs.unit + std::string(kPeriodInfix));
  phase = Phase::Periods;
}

std::string Simulation::State::encoded(std::string_view gbk) const {
  return form.encoding == LineEncoding::Utf8 ? gbk_to_utf8(gbk) : std::string(gbk);
}

// The most bytes a period line can take, with the writer's room after its number.
std::size_t Simulation::State::period_line_room() const {
  return head.size() - period_length + detail::kMaxIntegerText + detail::kMaxNumberText +
         form.line_end.size();
}

inline void Simulation::State::step_period_number() {
  for (std::size_t i = period_first + period_length; i > period_first; --i) {
    if (head[i - 1] != '9') {
      ++head[i - 1];
      return;
    }
    head[i - 1] = '0';
  }
  head.insert(period_first, 1, '1');
  ++period_length;
}

// A block of periods in three passes, each over independent values so that the
// processor can overlap the periods: the arithmetic, the rounding to 15 digits,
// and the text, written straight into out. A failure stops the block where the
// step-by-step run would stop, and is thrown once the lines before it are in out.
std::size_t Simulation::State::compute_values(std::size_t wanted, Extended* values, bool& overflow) {
  // The power multiplies low_products[n & kLowMask] by the squares of the high
  // bits of n, lowest first. The block's periods share their high bits, so
  // those squares are picked once. A growth factor of exactly 0 needs no case
  // of its own: every square and every product of them is then +0, which is
  // the power it must give.
  std::array<Extended, 32> high_squares;
  std::size_t high_count = 0;
  int bit = kLowBits;
  for (auto high = std::uint32_t(next_period) >> kLowBits; high != 0; high >>= 1, ++bit) {
    if (high & 1u) high_squares[high_count++] = squares[bit];
  }
  std::size_t ready = 0;
  overflow = false;
  const Extended principal_value = principal;
  Extended running_total = total;  // a local, so that it stays in a register
  for (; ready < wanted; ++ready) {
    Extended power_n = low_products[(std::uint32_t(next_period) + ready) & kLowMask];
    for (std::size_t k = 0; k < high_count; ++k) power_n = power_n * high_squares[k];
    if (__builtin_isinf(power_n)) {
      overflow = true;
      break;
    }
    const Extended value = principal_value * power_n;
    if (__builtin_isinf(value)) {
      overflow = true;
      break;
    }
    values[ready] = value;
    running_total = running_total + value;
    if (__builtin_isinf(running_total)) {
      overflow = true;  // after this period's line
      ++ready;
      break;
    }
  }
  total = running_total;
  return ready;
}

void Simulation::State::make_period_lines(std::string& out, std::size_t wanted,
                                          std::vector<MadeLine>* made_lines) {
  std::array<Extended, kBlockLines> values;
  bool overflow = false;
  const std::size_t ready = compute_values(wanted, values.data(), overflow);

  std::array<detail::PreparedNumber, kBlockLines> numbers;
  for (std::size_t i = 0; i < ready; ++i) numbers[i] = detail::prepare_number(values[i]);

  std::size_t used = out.size();
  out.resize(used + ready * period_line_room());
  for (std::size_t i = 0; i < ready; ++i) {
    char* const line = out.data() + used;
    std::memcpy(line, head.data(), head.size());
    std::size_t length = head.size();
    length += detail::write_prepared_number(line + length, numbers[i], inputs.decimal_separator);
    for (const char c : form.line_end) line[length++] = c;  // a byte or two: no call
    if (made_lines) made_lines->push_back(MadeLine{used, length, false, std::int32_t(next_period), values[i]});
    used += length;
    ++next_period;
    step_period_number();
  }
  out.resize(used);
  if (overflow) fail_overflow();
}

void Simulation::State::make_period_values(std::vector<Extended>& out, std::size_t wanted) {
  const std::size_t used = out.size();
  out.resize(used + wanted);
  bool overflow = false;
  const std::size_t ready = compute_values(wanted, out.data() + used, overflow);
  out.resize(used + ready);
  next_period += std::int64_t(ready);
  if (overflow) fail_overflow();
}

void Simulation::State::make_total_line(std::string& out, std::vector<MadeLine>* made_lines) {
  char number[detail::kMaxNumberText];
  const std::size_t length = detail::write_result_number(number, total, inputs.decimal_separator);
  std::string line = inputs.period_count;
  line += inputs.unit;
  line += kTotalInfix;
  line.append(number, length);
  const std::size_t offset = out.size();
  if (form.encoding == LineEncoding::Utf8) {
    append_gbk_as_utf8(out, line);
  } else {
    out += line;
  }
  out += form.line_end;
  if (made_lines) made_lines->push_back(MadeLine{offset, out.size() - offset, true, 0, total});
  phase = Phase::Done;
}

// Appends the next block of lines to out, or with `values` only the periods'
// values to them, and returns how many. A failure is kept in `failure`, to
// reach the caller after these lines.
std::size_t Simulation::State::make_block(std::string& out, std::vector<MadeLine>* made_lines,
                                          std::vector<Extended>* values) {
  const std::int64_t first_period = next_period;
  bool total_made = false;
  detail::X87Guard guard;
  try {
    if (phase == Phase::NotStarted) start();
    if (phase == Phase::Periods) {
      const auto left = std::uint64_t(std::int64_t(count) - next_period + 1);
      const std::size_t to_next_high = kLowMask + 1 - (std::uint32_t(next_period) & kLowMask);
      if (values) {
        if (left > 0) make_period_values(*values, std::min<std::size_t>({kBlockLines, std::size_t(left), to_next_high}));
      } else {
        const std::size_t wanted = std::max<std::size_t>(
            1, std::min<std::size_t>({kBlockLines, kBlockBytes / period_line_room(), std::size_t(left), to_next_high}));
        if (left > 0) make_period_lines(out, wanted, made_lines);
      }
      if (next_period > count) phase = values ? Phase::Done : Phase::Total;
    }
    if (phase == Phase::Total && values) phase = Phase::Done;
    if (phase == Phase::Total) {
      make_total_line(out, made_lines);
      total_made = true;
    }
  } catch (const Failure&) {
    failure = std::current_exception();
    phase = Phase::Done;
  }
  return std::size_t(next_period - first_period) + (total_made ? 1 : 0);
}

Simulation::Simulation(RunInputs inputs, LineForm form) : state_(std::make_unique<State>()) {
  state_->inputs = std::move(inputs);
  state_->form = std::move(form);
}

Simulation::~Simulation() = default;

std::optional<ResultLine> Simulation::next() {
  State& s = *state_;
  while (s.cursor == s.made.size()) {
    s.block.clear();
    s.made.clear();
    s.cursor = 0;
    if (s.failure) std::rethrow_exception(std::exchange(s.failure, nullptr));
    if (s.phase == Phase::Done) return std::nullopt;
    s.make_block(s.block, &s.made);
  }
  const MadeLine& m = s.made[s.cursor++];
  if (!m.is_total) s.periods_done = m.period;
  return ResultLine{m.is_total, m.period, m.value, std::string_view(s.block).substr(m.offset, m.length)};
}

std::size_t Simulation::append_lines(std::string& out) {
  State& s = *state_;
  if (s.phase == Phase::Done) return 0;
  const std::size_t lines = s.make_block(out, nullptr);
  s.periods_done = s.next_period - 1;
  if (s.failure) std::rethrow_exception(std::exchange(s.failure, nullptr));
  return lines;
}

std::size_t Simulation::append_values(std::vector<Extended>& out) {
  State& s = *state_;
  if (s.phase == Phase::Done) return 0;
  std::string no_lines;
  const std::size_t values = s.make_block(no_lines, nullptr, &out);
  s.periods_done = s.next_period - 1;
  if (s.failure) std::rethrow_exception(std::exchange(s.failure, nullptr));
  return values;
}

std::int32_t Simulation::period_count() const { return state_->count; }

std::int64_t Simulation::periods_done() const { return state_->periods_done; }

RunResult run_to_completion(const RunInputs& inputs) {
  RunResult result;
  Simulation simulation(inputs);
  try {
    while (auto line = simulation.next()) result.lines.emplace_back(line->text);
  } catch (const Failure& failure) {
    result.failure = failure.message();
  }
  return result;
}

}  // namespace fuli
