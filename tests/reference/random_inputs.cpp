// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_inputs.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "extended_mpfr.h"

namespace fuli_reference {

using fuli::Extended;

namespace {

std::uint64_t environment_number(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtoull(text, nullptr, 0);
}

std::string random_digits(Draw& draw, long count, bool nonzero_first) {
  std::string digits;
  for (long i = 0; i < count; ++i) {
    const bool first = i == 0 && nonzero_first;
    digits += static_cast<char>(first ? '1' + draw.below(9) : '0' + draw.below(10));
  }
  return digits;
}

// The decimal exponent to write after `integer_digits` digits, aimed at a magnitude of interest.
long aimed_exponent(Draw& draw, long integer_digits) {
  switch (draw.below(6)) {
    case 0: return draw.between(-30, 30);
    case 1: return draw.between(-5500, 5500);  // beyond ±4999 the exponent reading stops early
    case 2: return draw.between(4928, 4934) - integer_digits;  // near overflow
    case 3: return draw.between(-4955, -4925) - integer_digits;  // subnormal range
    case 4: return draw.between(-4999, 4999);
    default: return draw.between(-350, 350);
  }
}

std::string exponent_part(Draw& draw, long x) {
  std::string part = draw.percent(50) ? "e" : "E";
  if (x < 0) {
    part += '-';
  } else if (draw.percent(30)) {
    part += '+';
  }
  if (draw.percent(3)) return part;  // "5e", "5e+", "5e-" are accepted
  if (draw.percent(15)) part.append(static_cast<std::size_t>(draw.between(1, 2)), '0');
  part += std::to_string(std::labs(x));
  return part;
}

std::string long_text(Draw& draw, char decimal_separator) {
  std::string text;
  switch (draw.below(3)) {
    case 0:  // the accumulator alone may overflow
      text = random_digits(draw, draw.between(4925, 4940), true);
      text += decimal_separator;
      break;
    case 1:  // many fraction digits push the scale below -5120
      text = "0";
      text += decimal_separator;
      text.append(static_cast<std::size_t>(draw.between(4900, 6000)), '0');
      text += random_digits(draw, draw.between(1, 5), true);
      break;
    default:  // the digits fit only with a large negative exponent
      text = "1";
      text += decimal_separator;
      text.append(static_cast<std::size_t>(draw.between(4925, 4940)), '0');
      text += "e-" + std::to_string(draw.between(4900, 4999));
      break;
  }
  return text;
}

Extended nudged(Draw& draw, Extended value, int max_ulps) {
  const long steps = draw.between(-max_ulps, max_ulps);
  const Extended toward = steps < 0 ? 0.0L : HUGE_VALL;
  for (long i = 0; i < std::labs(steps); ++i) value = std::nextafter(value, toward);
  return value;
}

Extended with_random_sign(Draw& draw, Extended value) { return draw.percent(50) ? -value : value; }

}  // namespace

std::uint64_t differential_seed() { return environment_number("FULI_DIFF_SEED", 20240615); }

int differential_count() { return static_cast<int>(environment_number("FULI_DIFF_COUNT", 20000)); }

std::string random_decimal_text(Draw& draw, char decimal_separator) {
  std::string text;
  if (draw.percent(25)) text.append(static_cast<std::size_t>(draw.between(1, 3)), ' ');
  if (draw.percent(25)) text += '+';
  else if (draw.percent(33)) text += '-';

  if (draw.percent(1)) {
    text += long_text(draw, decimal_separator);
  } else {
    const long significant = draw.between(1, 40);
    const long integer_digits = draw.between(0, significant);
    const long fraction_digits = significant - integer_digits;
    if (draw.percent(15)) text.append(static_cast<std::size_t>(draw.between(1, 5)), '0');
    text += random_digits(draw, integer_digits, draw.percent(80));
    if (fraction_digits > 0 || draw.percent(20)) {
      text += decimal_separator;
      text += random_digits(draw, fraction_digits, false);
    }
    if (!draw.percent(20)) text += exponent_part(draw, aimed_exponent(draw, integer_digits));
  }
  if (draw.percent(25)) text.append(static_cast<std::size_t>(draw.between(1, 3)), ' ');

  if (draw.percent(4)) {  // a stray character anywhere
    static constexpr std::string_view kStray = " x.,+-eE$a0\xA1";
    const auto at = static_cast<std::size_t>(draw.below(text.size() + 1));
    text.insert(at, 1, kStray[static_cast<std::size_t>(draw.below(kStray.size()))]);
  }
  return text;
}

Extended random_bit_pattern(Draw& draw) {
  Bits b;
  const auto exponent = static_cast<std::uint16_t>(draw.below(0x7FFF));
  b.significand = draw.bits();
  // A normal value has its leading significand bit set, a subnormal has it clear.
  if (exponent == 0) b.significand &= ~(1ULL << 63);
  else b.significand |= 1ULL << 63;
  b.sign_exponent = static_cast<std::uint16_t>(exponent | (draw.percent(50) ? 0x8000 : 0));
  return from_bits(b);
}

Extended random_extended(Draw& draw) {
  switch (draw.below(6)) {
    case 0:
      return random_bit_pattern(draw);
    case 1: {  // next to a power of ten
      const Extended power = nearest_power_of_ten(draw.between(-4951, 4932)).to_extended();
      return with_random_sign(draw, nudged(draw, power, 3));
    }
    case 2: {  // 15 digits and a tail that sits on or near the 16th-digit boundary
      static constexpr const char* kTails[] = {"5",      "49999", "50000", "50001", "4999999",
                                               "500001", "4",     "6",     "99999", "00001",
                                               "499",    "501",   "45",    "55"};
      std::string decimal = random_digits(draw, 15, true);
      decimal += kTails[draw.below(std::size(kTails))];
      const long scale = draw.percent(50) ? draw.between(-40, 20) : draw.between(-4960, 4915);
      decimal += "e" + std::to_string(scale);
      return with_random_sign(draw, nudged(draw, nearest(decimal.c_str()).to_extended(), 2));
    }
    case 3: {  // an exact tie: an integer and a half
      const std::uint64_t integer = draw.bits() >> draw.between(2, 63);
      return with_random_sign(draw, static_cast<Extended>(integer) + 0.5L);
    }
    case 4: {  // an exact 16-digit tie: (15 digits).5 times a small power of ten
      std::string decimal = random_digits(draw, 15, true) + "5e" + std::to_string(draw.between(-3, 3));
      return with_random_sign(draw, nearest(decimal.c_str()).to_extended());
    }
    default: {  // a run of nines that carries into a new digit
      std::string decimal(static_cast<std::size_t>(draw.between(14, 19)), '9');
      decimal += std::to_string(draw.below(10));
      decimal += "e" + std::to_string(draw.between(-4940, 4900));
      return with_random_sign(draw, nudged(draw, nearest(decimal.c_str()).to_extended(), 1));
    }
  }
}

}  // namespace fuli_reference
