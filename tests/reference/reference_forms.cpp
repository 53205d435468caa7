// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_forms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace fuli_reference {

namespace {

template <std::size_t N>
std::array<Real, N> powers(long first_exponent, long step) {
  std::array<Real, N> table;
  for (std::size_t i = 0; i < N; ++i) {
    table[i] = nearest_power_of_ten(first_exponent + step * static_cast<long>(i));
  }
  return table;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

Real small_integer(unsigned digit) {
  Real r;
  mpfr_set_ui(r.get(), digit, MPFR_RNDN);
  return r;
}

}  // namespace

// Each table is built once, on first use; at() throws std::out_of_range for an index outside
// 0..31.
const Real& first_table(int i) {
  static const auto table = powers<32>(0, 1);
  return table.at(static_cast<std::size_t>(i));
}

const Real& second_table(int k) {
  static const auto table = powers<15>(32, 32);
  return table.at(static_cast<std::size_t>(k - 1));
}

const Real& third_table(int k) {
  static const auto table = powers<9>(512, 512);
  return table.at(static_cast<std::size_t>(k - 1));
}

// |n| is split as a + 32b + 512c with a < 32, b < 16 and c ≤ 9. For n = 1234 that is a = 18, b =
// 6, c = 2, so v is scaled by 10^18, then 10^192, then 10^1024. A negative n divides by the same
// rounded powers.
bool scale_by_power_of_ten(Real& v, int n) {
  if (n == 0) return true;
  if (n >= 5120) {
    mpfr_set_inf(v.get(), 1);
    return false;
  }
  // The sign of v is not kept here, because the parser negates only after scaling.
  if (n <= -5120) {
    mpfr_set_zero(v.get(), 1);
    return true;
  }
  const auto apply = [&](const Real& power) {
    return n > 0 ? multiply(v, v, power) : divide(v, v, power);
  };
  int m = n > 0 ? n : -n;
  bool finite = apply(first_table(m % 32));
  m /= 32;
  if (m == 0) return finite;
  if (m % 16 != 0) finite = apply(second_table(m % 16)) && finite;
  m /= 16;
  if (m == 0) return finite;
  return apply(third_table(m)) && finite;
}

fuli::Extended scale_by_power_of_ten(fuli::Extended v, int n) {
  Real r(v);
  scale_by_power_of_ten(r, n);
  return r.to_extended();
}

// Digits build up as acc = acc × 10 + d, rounding at each step once acc passes 64 bits. scale is
// minus the fraction digit count plus the written exponent, and the scaler runs once at the end.
std::optional<fuli::Extended> parse_decimal_text(std::string_view text, char decimal_separator) {
  const Real ten = small_integer(10);
  Real acc;
  int scale = 0;
  bool finite = true;
  std::size_t i = 0;
  const auto read_digits = [&] {
    std::size_t count = 0;
    while (i < text.size() && is_digit(text[i])) {
      finite = multiply(acc, acc, ten) && finite;
      finite = add(acc, acc, small_integer(static_cast<unsigned>(text[i] - '0'))) && finite;
      ++i;
      ++count;
    }
    return count;
  };

  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // A lone separator counts as taken, so "." and ".e5" give zero while "" and "+" are rejected.
  bool took_something = read_digits() > 0;
  if (i < text.size() && text[i] == decimal_separator) {
    ++i;
    took_something = true;
    scale = -static_cast<int>(read_digits());
  }
  if (!took_something) return std::nullopt;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    int x = 0;
    // Digits are read only while x < 500, so x is at most 4999. In "1e5000" reading stops at 500
    // and the leftover "0" fails the end check, while "1e0500" reads all four digits.
    while (i < text.size() && is_digit(text[i]) && x < 500) {
      x = x * 10 + (text[i] - '0');
      ++i;
    }
    scale += exponent_negative ? -x : x;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  if (i != text.size()) return std::nullopt;

  // A scale at or below -5120 gives zero outright: "0." with 6000 zeros and then a 1 has scale
  // -6001.
  finite = scale_by_power_of_ten(acc, scale) && finite;
  if (!finite) return std::nullopt;
  // Negating after scaling keeps the sign of a zero result, so "-0" gives -0.
  if (negative) mpfr_neg(acc.get(), acc.get(), MPFR_RNDN);
  return acc.to_extended();
}

// e2 is the exponent of 1.xxx × 2^e2, and the decimal exponent is estimated as floor(e2 × 19728 /
// 65536) + 1. For 1050, MPFR's exponent is 11, so e2 = 10, 197280 / 65536 floors to 3, the
// exponent is 4, and 1050 = 0.1050 × 10^4.
DigitString digit_string(fuli::Extended magnitude) {
  Real y(magnitude);
  const long e2 = static_cast<long>(mpfr_get_exp(y.get())) - 1;
  // Floor division, towards minus infinity also for negative e2.
  const long product = e2 * 19728;
  long estimate = product / 65536;
  if (product % 65536 != 0 && product < 0) --estimate;
  int exponent = static_cast<int>(estimate) + 1;

  // With a right estimate this leaves an 18-digit integer: 1050 × 10^14 = 105000000000000000.
  scale_by_power_of_ten(y, 18 - exponent);
  mpfr_rint(y.get(), y.get(), MPFR_RNDN);
  // An estimate one too low yields 19 digits and one too high 17; each is shifted by one digit. A
  // 17-digit integer times ten stays below 2^63, so that product is exact.
  if (mpfr_cmp(y.get(), first_table(18).get()) >= 0) {
    divide(y, y, first_table(1));
    mpfr_rint(y.get(), y.get(), MPFR_RNDN);
    ++exponent;
  }
  if (mpfr_cmp(y.get(), first_table(17).get()) < 0) {
    multiply(y, y, first_table(1));
    --exponent;
  }

  mpz_t integer;
  mpz_init(integer);
  mpfr_get_z(integer, y.get(), MPFR_RNDN);
  char buffer[64];
  mpz_get_str(buffer, 10, integer);
  mpz_clear(integer);
  std::string eighteen = buffer;
  if (eighteen.size() != 18) throw std::logic_error("digit string is not 18 digits: " + eighteen);

  // Only the 16th digit decides, rounding half up. 999999999999999.5 gives the 18 digits
  // 999999999999999500, the carry clears every nine, and the result is "1" with exponent 16.
  std::string digits = eighteen.substr(0, 15);
  if (eighteen[15] >= '5') {
    int j = 14;
    while (j >= 0 && digits[static_cast<std::size_t>(j)] == '9') {
      digits[static_cast<std::size_t>(j)] = '0';
      --j;
    }
    if (j < 0) {
      digits.resize(1);
      digits[0] = '1';
      ++exponent;
    } else {
      ++digits[static_cast<std::size_t>(j)];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return {digits, exponent};
}

std::string render_result_number(fuli::Extended value, char decimal_separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (std::fabs(value) < std::numeric_limits<fuli::Extended>::min()) return "0";

  const DigitString d = digit_string(std::fabs(value));
  const int k = static_cast<int>(d.digits.size());
  const int e = d.exponent;
  std::string text = value < 0 ? "-" : "";
  // The scientific exponent belongs to d.ddd, so it is one less than E: digits "25" with E = -9
  // print "2.5E-10".
  if (e > 15 || e < -3) {
    text += d.digits[0];
    if (k > 1) {
      text += decimal_separator;
      text += d.digits.substr(1);
    }
    text += 'E';
    text += std::to_string(e - 1);
  } else if (e >= 1) {
    text += d.digits.substr(0, static_cast<std::size_t>(std::min(e, k)));
    if (k < e) text.append(static_cast<std::size_t>(e - k), '0');
    if (k > e) {
      text += decimal_separator;
      text += d.digits.substr(static_cast<std::size_t>(e));
    }
  } else {
    text += '0';
    text += decimal_separator;
    text.append(static_cast<std::size_t>(-e), '0');
    text += d.digits;
  }
  return text;
}

}  // namespace fuli_reference
