// SPDX-License-Identifier: GPL-3.0-or-later
// Nanoseconds per call of each number conversion and of the power-of-ten scaler.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "fuli/failure.h"
#include "fuli/number_forms.h"

namespace {

using fuli::Extended;

// Each case fixes one input text, copied once into a std::string before the loop, so only the
// parse itself is timed.
void ParseIntegerText(benchmark::State& state, const char* text) {
  const std::string input = text;
  for (auto _ : state) benchmark::DoNotOptimize(fuli::parse_integer_text(input));
}
BENCHMARK_CAPTURE(ParseIntegerText, decimal, "2147483647");
BENCHMARK_CAPTURE(ParseIntegerText, hexadecimal, "$7FFFFFFF");

void ParseDecimalText(benchmark::State& state, const char* text) {
  const std::string input = text;
  for (auto _ : state) benchmark::DoNotOptimize(fuli::parse_decimal_text(input, '.'));
}
BENCHMARK_CAPTURE(ParseDecimalText, principal, "1000");
BENCHMARK_CAPTURE(ParseDecimalText, rate, "0.05");
// This text sits close to the top of the extended range, and forty_digits carries more digits than
// an extended value can hold.
BENCHMARK_CAPTURE(ParseDecimalText, near_largest, "1.18e4932");
BENCHMARK_CAPTURE(ParseDecimalText, forty_digits, "1234567890.123456789012345678901234567890");

// A field holding 10 MB of digits: the text is known to be invalid once its
// value overflows, and leading zeros need no arithmetic. Goal: under 0.2 s a text.
void ParseTenMegabyteText(benchmark::State& state, const std::string& text) {
  // An invalid text throws Failure, which is caught inside the loop so that overflowing and
  // malformed texts still count as timed iterations.
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(fuli::parse_decimal_text(text, '.'));
    } catch (const fuli::Failure& failure) {
      benchmark::DoNotOptimize(failure.what());
    }
  }
  // Bytes per second is the text size times the iterations: a 10^7-byte text parsed in 0.2 s is 50
  // MB/s, the goal's floor.
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
constexpr std::size_t kTenMegabytes = 10'000'000;
BENCHMARK_CAPTURE(ParseTenMegabyteText, nines_overflowing, std::string(kTenMegabytes, '9'))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseTenMegabyteText, one_then_zeros_overflowing, "1" + std::string(kTenMegabytes, '0'))
    ->Unit(benchmark::kMillisecond);
// Ten million zeros then a 1 never overflow, so this case has to reach the end of the text, the
// long run of zeros costing no arithmetic.
BENCHMARK_CAPTURE(ParseTenMegabyteText, zeros_then_one, std::string(kTenMegabytes, '0') + "1")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseTenMegabyteText, tiny_fraction, "0." + std::string(kTenMegabytes, '0') + "5")
    ->Unit(benchmark::kMillisecond);
// The text turns invalid only at its last character, after its ten million nines have long
// overflowed.
BENCHMARK_CAPTURE(ParseTenMegabyteText, digits_then_letter, std::string(kTenMegabytes, '9') + "x")
    ->Unit(benchmark::kMillisecond);

void RenderInteger(benchmark::State& state, std::int32_t value) {
  for (auto _ : state) benchmark::DoNotOptimize(fuli::render_integer(value));
}
BENCHMARK_CAPTURE(RenderInteger, one_digit, 7);
BENCHMARK_CAPTURE(RenderInteger, largest, 2147483647);
// Written as -2147483647 - 1 because 2147483648 is not an int literal, so negating it would not
// give the smallest int32.
BENCHMARK_CAPTURE(RenderInteger, smallest, -2147483647 - 1);

void RenderResultNumber(benchmark::State& state, Extended value) {
  for (auto _ : state) benchmark::DoNotOptimize(fuli::render_result_number(value, '.'));
}
BENCHMARK_CAPTURE(RenderResultNumber, period_value, 1157.625L);
BENCHMARK_CAPTURE(RenderResultNumber, one_third, 1.0L / 3.0L);
BENCHMARK_CAPTURE(RenderResultNumber, scientific_large, 1.2345678901234567e300L);
// ldexp builds these powers of two exactly, so the very small and subnormal cases measure
// rendering at the bottom of the exponent range.
BENCHMARK_CAPTURE(RenderResultNumber, two_to_minus_681, std::ldexp(1.0L, -681));
BENCHMARK_CAPTURE(RenderResultNumber, smallest_normal_times_3, 3 * std::ldexp(1.0L, -16382));
BENCHMARK_CAPTURE(RenderResultNumber, subnormal, std::ldexp(1.0L, -16400));

void ScaleByPowerOfTen(benchmark::State& state, int n) {
  const Extended v = 1.5L;
  for (auto _ : state) benchmark::DoNotOptimize(fuli::scale_by_power_of_ten(v, n));
}
// The same value 1.5 is scaled by a small exponent and by large ones upward and downward.
BENCHMARK_CAPTURE(ScaleByPowerOfTen, first_table_only, 17);
BENCHMARK_CAPTURE(ScaleByPowerOfTen, all_three_tables_up, 4000);
BENCHMARK_CAPTURE(ScaleByPowerOfTen, all_three_tables_down, -4949);

}  // namespace
