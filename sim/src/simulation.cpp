#include "fuli/simulation.h"

#include <array>
#include <bit>

#include "fuli/failure.h"
#include "number_forms_internal.h"
#include "x87_guard.h"

namespace fuli {
namespace {

// The fixed parts of the lines, in code page 936.
constexpr std::string_view kPeriodPrefix = "\xB5\xDA";                       // 第
constexpr std::string_view kPeriodInfix = "\xCA\xD5\xD2\xE6=:";              // 收益=:
constexpr std::string_view kTotalInfix = "\xD7\xDC\xBC\xC6\xCA\xD5\xD2\xE6=:";  // 总计收益=:

[[noreturn]] void fail_overflow() { throw Failure("Floating point overflow"); }

enum class Phase { NotStarted, Periods, Total, Done };

}  // namespace

struct Simulation::State {
  RunInputs inputs;
  Phase phase = Phase::NotStarted;
  std::int32_t count = 0;
  std::int64_t next_period = 1;
  Extended principal = 0;
  Extended growth = 0;
  // growth^(2^i): every period's power multiplies some of these, from the lowest
  // bit of its number up. Squares past the range stay infinite and fail the
  // period that first needs them.
  std::array<Extended, 32> squares{};
  Extended total = 0;
  Extended pending = 0;  // the last period value, added to the total on the next call
  bool has_pending = false;
  std::string line;

  void start();
  Extended power(std::uint32_t n) const;
  ResultLine period_line();
  ResultLine total_line();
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
  growth = *rate + 1.0L;
  const auto principal_value = detail::decimal_from_text(inputs.principal, inputs.decimal_separator);
  if (!principal_value) detail::fail_decimal(inputs.principal);
  principal = *principal_value;
  squares[0] = growth;
  const int highest = std::bit_width(std::uint32_t(count)) - 1;
  for (int i = 1; i <= highest; ++i) squares[i] = squares[i - 1] * squares[i - 1];
  phase = Phase::Periods;
}

Extended Simulation::State::power(std::uint32_t n) const {
  if (growth == 0.0L) return 0.0L;
  int bit = std::countr_zero(n);
  Extended result = squares[bit];  // 1 x the first factor is exact
  for (n >>= bit + 1, ++bit; n != 0; n >>= 1, ++bit) {
    if (n & 1u) result = result * squares[bit];
  }
  return result;
}

ResultLine Simulation::State::period_line() {
  const auto n = static_cast<std::int32_t>(next_period);
  const Extended power_n = power(std::uint32_t(n));
  if (__builtin_isinf(power_n)) fail_overflow();
  const Extended value = principal * power_n;
  if (__builtin_isinf(value)) fail_overflow();

  char number[detail::kMaxIntegerText + detail::kMaxNumberText];
  const std::size_t period_length = detail::write_integer(number, n);
  const std::size_t value_length =
      detail::write_result_number(number + period_length, value, inputs.decimal_separator);
  line.clear();
  line.append(kPeriodPrefix);
  line.append(number, period_length);
  line.append(inputs.unit);
  line.append(kPeriodInfix);
  line.append(number + period_length, value_length);

  pending = value;
  has_pending = true;
  ++next_period;
  return ResultLine{false, n, value, line};
}

ResultLine Simulation::State::total_line() {
  char number[detail::kMaxNumberText];
  const std::size_t length = detail::write_result_number(number, total, inputs.decimal_separator);
  line.clear();
  line.append(inputs.period_count);
  line.append(inputs.unit);
  line.append(kTotalInfix);
  line.append(number, length);
  phase = Phase::Done;
  return ResultLine{true, 0, total, line};
}

Simulation::Simulation(RunInputs inputs) : state_(std::make_unique<State>()) {
  state_->inputs = std::move(inputs);
}

Simulation::~Simulation() = default;

std::optional<ResultLine> Simulation::next() {
  State& s = *state_;
  if (s.phase == Phase::Done) return std::nullopt;
  detail::X87Guard guard;
  try {
    if (s.phase == Phase::NotStarted) s.start();
    if (s.has_pending) {
      s.has_pending = false;
      s.total = s.total + s.pending;
      if (__builtin_isinf(s.total)) fail_overflow();
    }
    if (s.phase == Phase::Periods) {
      if (s.next_period <= s.count) return s.period_line();
      s.phase = Phase::Total;
    }
    return s.total_line();
  } catch (...) {
    s.phase = Phase::Done;
    throw;
  }
}

std::int32_t Simulation::period_count() const { return state_->count; }

std::int64_t Simulation::periods_done() const { return state_->next_period - 1; }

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
