// SPDX-License-Identifier: GPL-3.0-or-later
#include "naive_run.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fuli_bench {

namespace {

// Binary exponentiation: for n = 5 (binary 101) the result multiplies base and base^4, taking
// about log2 n products instead of n.
long double power(long double base, std::int32_t n) {
  long double result = 1;
  for (auto k = static_cast<std::uint32_t>(n);;) {
    const bool bit = k & 1;
    k >>= 1;
    if (bit) {
      result *= base;
      if (k == 0) return result;
    }
    base *= base;
  }
}

}  // namespace

std::int64_t naive_run(const char* principal, const char* rate, std::int32_t periods,
                       const std::string& unit, std::string& pane) {
  long double total = 0;
  char number[64];
  std::int64_t lines = 0;
  for (std::int32_t n = 1; n <= periods; ++n) {
    // Both fields are parsed again and the power recomputed every period, the naive cost this run
    // stands for.
    const long double value = std::strtold(principal, nullptr) * power(1 + std::strtold(rate, nullptr), n);
    // On overflow the run returns the period lines written so far, with no total line.
    if (std::isinf(value)) return lines;  // where the exact run stops with an overflow
    pane += "\xB5\xDA";  // 第
    pane += std::to_string(n);
    pane += unit;
    pane += "\xCA\xD5\xD2\xE6=:";  // 收益=:
    std::snprintf(number, sizeof number, "%.15Lg", value);
    pane += number;
    pane += "\r\n";
    ++lines;
    total += value;
    if (std::isinf(total)) return lines;
  }
  pane += std::to_string(periods);
  pane += unit;
  pane += "\xD7\xDC\xBC\xC6\xCA\xD5\xD2\xE6=:";  // 总计收益=:
  std::snprintf(number, sizeof number, "%.15Lg", total);
  pane += number;
  pane += "\r\n";
  // The extra one counts the total line.
  return lines + 1;
}

}  // namespace fuli_bench
