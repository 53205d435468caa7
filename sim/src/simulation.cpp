#include "fuli/simulation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <exception>
#include <utility>

#include "fuli/failure.h"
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

// Products of the squares for every combination of the low bits of a period number.
constexpr int kLowBits = 16;

// Adds one to the decimal digits at text[1..length]; text[0] takes a new first digit.
void step_decimal(char* text, std::size_t& length) {
  for (std::size_t i = length; i > 0; --i) {
    if (text[i] != '9') {
      ++text[i];
      return;
    }
    text[i] = '0';
  }
  std::memmove(text + 2, text + 1, length);
  text[1] = '1';
  ++length;
}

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
  std::string period_middle;  // unit + "收益=:"
  std::array<char, 16> padded_middle{};  // the same when short, padded to a fixed copy size

  std::string block;  // block_used bytes of it hold the lines made ahead
  std::size_t block_used = 0;
  std::vector<MadeLine> made;
  std::size_t cursor = 0;
  std::exception_ptr failure;
  std::int64_t periods_yielded = 0;

  void start();
  Extended power(std::uint32_t n) const;
  void make_period_lines(std::size_t wanted);
  void make_total_line();
  void fill_block();

  void reserve_block(std::size_t bytes) {
    if (block_used + bytes > block.size()) block.resize(std::max(2 * block.size(), block_used + bytes));
  }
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
  period_middle = inputs.unit;
  period_middle.append(kPeriodInfix);
  if (period_middle.size() <= padded_middle.size()) {
    std::memcpy(padded_middle.data(), period_middle.data(), period_middle.size());
  }
  phase = Phase::Periods;
}

// A growth factor of exactly 0 needs no case of its own: every square and
// every product of them is then +0, which is the power it must give.
Extended Simulation::State::power(std::uint32_t n) const {
  constexpr std::uint32_t kLowMask = (1u << kLowBits) - 1;
  std::uint32_t high = n >> kLowBits;
  Extended result = low_products[n & kLowMask];
  for (int bit = kLowBits; high != 0; high >>= 1, ++bit) {
    if (high & 1u) result = result * squares[bit];
  }
  return result;
}

// A block of periods in three passes, each over independent values so that the
// processor can overlap the periods: the arithmetic, the rounding to 15 digits,
// and the text. A failure stops the block where the step-by-step run would stop.
void Simulation::State::make_period_lines(std::size_t wanted) {
  std::array<Extended, kBlockLines> values;
  std::size_t ready = 0;
  bool overflow = false;
  for (; ready < wanted; ++ready) {
    const Extended power_n = power(std::uint32_t(next_period + std::int64_t(ready)));
    if (__builtin_isinf(power_n)) {
      overflow = true;
      break;
    }
    const Extended value = principal * power_n;
    if (__builtin_isinf(value)) {
      overflow = true;
      break;
    }
    values[ready] = value;
    total = total + value;
    if (__builtin_isinf(total)) {
      overflow = true;  // after this period's line
      ++ready;
      break;
    }
  }

  std::array<detail::PreparedNumber, kBlockLines> numbers;
  for (std::size_t i = 0; i < ready; ++i) numbers[i] = detail::prepare_number(values[i]);

  const std::size_t longest =
      kPeriodPrefix.size() + detail::kMaxIntegerText + period_middle.size() + detail::kMaxNumberText;
  reserve_block(ready * longest);
  // The period numbers count up by one: step their digits rather than convert each.
  char period_digits[detail::kMaxIntegerText + 1];
  std::size_t period_length = detail::write_integer(period_digits + 1, std::int32_t(next_period));
  const bool short_middle = period_middle.size() <= padded_middle.size();
  for (std::size_t i = 0; i < ready; ++i) {
    const auto n = static_cast<std::int32_t>(next_period);
    char* out = block.data() + block_used;
    std::memcpy(out, kPeriodPrefix.data(), kPeriodPrefix.size());
    std::size_t length = kPeriodPrefix.size();
    std::memcpy(out + length, period_digits + 1, period_length);
    length += period_length;
    // A short middle is copied as a fixed 16 bytes, which the number then
    // overwrites: the line's reserved room always covers it.
    if (short_middle) {
      std::memcpy(out + length, padded_middle.data(), padded_middle.size());
    } else {
      std::memcpy(out + length, period_middle.data(), period_middle.size());
    }
    length += period_middle.size();
    length += detail::write_prepared_number(out + length, numbers[i], inputs.decimal_separator);
    made.push_back(MadeLine{block_used, length, false, n, values[i]});
    block_used += length;
    ++next_period;
    step_decimal(period_digits, period_length);
  }
  if (overflow) fail_overflow();
}

void Simulation::State::make_total_line() {
  char number[detail::kMaxNumberText];
  const std::size_t length = detail::write_result_number(number, total, inputs.decimal_separator);
  const std::size_t offset = block_used;
  reserve_block(inputs.period_count.size() + inputs.unit.size() + kTotalInfix.size() + length);
  for (std::string_view piece : {std::string_view(inputs.period_count), std::string_view(inputs.unit),
                                 kTotalInfix, std::string_view(number, length)}) {
    std::memcpy(block.data() + block_used, piece.data(), piece.size());
    block_used += piece.size();
  }
  made.push_back(MadeLine{offset, block_used - offset, true, 0, total});
  phase = Phase::Done;
}

void Simulation::State::fill_block() {
  block_used = 0;
  made.clear();
  cursor = 0;
  detail::X87Guard guard;
  try {
    if (phase == Phase::NotStarted) start();
    if (phase == Phase::Periods) {
      const std::size_t line_bytes = period_middle.size() + 40;
      const auto left = std::uint64_t(std::int64_t(count) - next_period + 1);
      const std::size_t wanted = std::max<std::size_t>(
          1, std::min<std::size_t>({kBlockLines, kBlockBytes / line_bytes, std::size_t(left)}));
      if (left > 0) make_period_lines(wanted);
      if (next_period > count) phase = Phase::Total;
    }
    if (phase == Phase::Total && made.size() < kBlockLines) make_total_line();
  } catch (const Failure&) {
    failure = std::current_exception();
    phase = Phase::Done;
  }
}

Simulation::Simulation(RunInputs inputs) : state_(std::make_unique<State>()) {
  state_->inputs = std::move(inputs);
}

Simulation::~Simulation() = default;

std::optional<ResultLine> Simulation::next() {
  State& s = *state_;
  if (s.cursor == s.made.size()) {
    if (s.failure) {
      auto failure = std::exchange(s.failure, nullptr);
      s.made.clear();
      s.cursor = 0;
      std::rethrow_exception(failure);
    }
    if (s.phase == Phase::Done) return std::nullopt;
    s.fill_block();
    if (s.made.empty()) return next();
  }
  const MadeLine& m = s.made[s.cursor++];
  if (!m.is_total) s.periods_yielded = m.period;
  return ResultLine{m.is_total, m.period, m.value, std::string_view(s.block).substr(m.offset, m.length)};
}

std::int32_t Simulation::period_count() const { return state_->count; }

std::int64_t Simulation::periods_done() const { return state_->periods_yielded; }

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
