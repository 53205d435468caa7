// SPDX-License-Identifier: GPL-3.0-or-later
/* The naive way to print the same lines, for comparison only: strtold reads
   the fields anew each period and snprintf's %.15Lg writes the values. Its
   texts are not exact (printf rounds once from binary, and its layout differs).
   Usage as fuli-sim's, without options: naive-sim PRINCIPAL RATE PERIODS [UNIT] */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

static long double power(long double base, unsigned long n) {
  long double result = 1;
  for (;;) {
    const int bit = n & 1;
    n >>= 1;
    if (bit) {
      result *= base;
      if (n == 0) return result;
    }
    base *= base;
  }
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fputs("usage: naive-sim PRINCIPAL RATE PERIODS [UNIT]\n", stderr);
    return 2;
  }
  const char* unit = argc > 4 ? argv[4] : "\xE5\xB9\xB4"; /* 年 */
  const long periods = strtol(argv[3], NULL, 10);
  long double total = 0;
  char number[64];
  for (long n = 1; n <= periods; ++n) {
    const long double value = strtold(argv[1], NULL) * power(1 + strtold(argv[2], NULL), (unsigned long)n);
    if (isinf(value)) return 1;
    snprintf(number, sizeof number, "%.15Lg", value);
    printf("\xE7\xAC\xAC%ld%s\xE6\x94\xB6\xE7\x9B\x8A=:%s\n", n, unit, number); /* 第 收益=: */
    total += value;
    if (isinf(total)) return 1;
  }
  snprintf(number, sizeof number, "%.15Lg", total);
  printf("%s%s\xE6\x80\xBB\xE8\xAE\xA1\xE6\x94\xB6\xE7\x9B\x8A=:%s\n", argv[3], unit, number); /* 总计收益=: */
  return fflush(stdout) == 0 ? 0 : 1;
}
