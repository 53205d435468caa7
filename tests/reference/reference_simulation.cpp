// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_simulation.h"

#include <cstdint>

#include "extended_mpfr.h"
#include "fuli/failure.h"
#include "fuli/number_forms.h"
#include "reference_forms.h"

namespace fuli_reference {

namespace {

constexpr const char* kPeriodPrefix = "\xB5\xDA";                          // 第
constexpr const char* kPeriodInfix = "\xCA\xD5\xD2\xE6=:";                 // 收益=:
constexpr const char* kTotalInfix = "\xD7\xDC\xBC\xC6\xCA\xD5\xD2\xE6=:";  // 总计收益=:

// Thrown by the helpers below and caught only at the end of simulate, so any failure becomes
// run.failure instead of leaving the function.
struct Stop {
  std::string message;
};

// Parses with the run's separator and turns a rejected text into a Stop that quotes the whole
// text. simulate calls it again in every period.
Real decimal(const std::string& text, char decimal_separator) {
  const auto value = parse_decimal_text(text, decimal_separator);
  if (!value) throw Stop{"'" + text + "' is not a valid floating point value"};
  return Real(*value);
}

// Each arithmetic helper's bool result is passed here, and false ends the run with the overflow
// message.
void check(bool finite) {
  if (!finite) throw Stop{"Floating point overflow"};
}

// Square-and-multiply from the lowest bit of n. For n = 5 (binary 101): bit 1 gives result = g and
// base = g²; bit 0 squares base to g⁴; bit 1 gives result = g·g⁴ = g⁵ and returns, because k is
// now 0. A zero growth returns a default Real without entering the loop. simulate only ever passes
// n of at least 1.
Real power(const Real& growth, std::int32_t n) {
  if (mpfr_zero_p(growth.get())) return Real();
  Real result(1.0L);
  Real base = growth;
  for (auto k = static_cast<std::uint32_t>(n);;) {
    const bool bit = (k & 1) != 0;
    k >>= 1;
    if (bit) {
      check(multiply(result, result, base));
      if (k == 0) return result;
    }
    // Reached only while bits remain, so a square that the result will never use cannot stop the
    // run with an overflow.
    check(multiply(base, base, base));
  }
}

}  // namespace

ReferenceRun simulate(const std::string& principal, const std::string& rate,
                      const std::string& period_count, const std::string& unit, char decimal_separator) {
  ReferenceRun run;
  try {
    std::int32_t count;
    try {
      // Failures from the integer parser are rethrown as Stop so that their message lands in
      // run.failure.
      count = fuli::parse_integer_text(period_count);
    } catch (const fuli::Failure& failure) {
      throw Stop{failure.message()};
    }
    Real total;
    // Every period recomputes growth^n from the start instead of scaling the previous value. A
    // count of zero or less writes only the total line.
    for (std::int32_t n = 1; n <= count; ++n) {
      Real growth;
      check(add(growth, decimal(rate, decimal_separator), Real(1.0L)));
      const Real power_n = power(growth, n);
      Real value;
      check(multiply(value, decimal(principal, decimal_separator), power_n));
      run.lines.push_back(kPeriodPrefix + std::to_string(n) + unit + kPeriodInfix +
                          render_result_number(value.to_extended(), decimal_separator));
      check(add(total, total, value));
      // Breaking before ++n means that a count equal to the largest int32_t never makes n
      // overflow.
      if (n == count) break;  // the period number never passes the count
    }
    // The total line repeats period_count exactly as it was typed, not the parsed number.
    run.lines.push_back(period_count + unit + kTotalInfix +
                        render_result_number(total.to_extended(), decimal_separator));
  } catch (const Stop& stop) {
    // Lines written before the failure stay in run.lines.
    run.failure = stop.message;
  }
  return run;
}

}  // namespace fuli_reference
