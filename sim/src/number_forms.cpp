// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuli/number_forms.h"

#include <cstring>
#include <string>

#include "fuli/failure.h"
#include "number_forms_internal.h"
#include "x87_guard.h"

namespace fuli {
namespace detail {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct Bits {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
};

Bits bits_of(Extended x) {
  Bits b{};
  std::memcpy(&b.significand, &x, 8);
  std::memcpy(&b.sign_exponent, reinterpret_cast<const char*>(&x) + 8, 2);
  return b;
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Eight decimal digits of v < 10^8, one a byte in text order (the first digit
// in the lowest byte), as the values 0 to 9: the halves, pairs and single digits
// are split in all lanes at once, by multiplying with scaled reciprocals that
// are exact in these ranges.
inline std::uint64_t eight_digits(std::uint32_t v) {
  const std::uint64_t halves = v / 10000 | std::uint64_t(v % 10000) << 32;
  const std::uint64_t hundreds = (halves * 10486 >> 20) & 0x0000007F0000007FULL;
  const std::uint64_t pairs = hundreds | (halves - hundreds * 100) << 16;
  const std::uint64_t tens = (pairs * 103 >> 10) & 0x000F000F000F000FULL;
  return tens | (pairs - tens * 10) << 8;
}

// Sixteen text bytes held in a register pair, byte p at bits 8p to 8p + 7, so
// that the digits are moved into place by shifts and written with one store:
// a text read back from memory in other pieces than it was stored in would
// wait for the stores.
using Text16 = unsigned __int128;

constexpr Text16 kAsciiZeros = Text16(0x3030303030303030ULL) << 64 | 0x3030303030303030ULL;

// The bytes below byte n, for n up to 15.
Text16 bytes_below(std::size_t n) { return (Text16(1) << (8 * n)) - 1; }

void store(char* out, Text16 text) { std::memcpy(out, &text, sizeof text); }

// The digits d1...dk of a rounded number.
struct DigitString {
  Text16 digits;  // byte p: the digit p + 1, all 15 (trailing zeros included); byte 15: "0"
  std::size_t count;  // k, without the trailing zeros
};

inline DigitString digit_string(std::uint64_t leading) {
  // The first group is the first seven digits behind a zero.
  const std::uint64_t first = eight_digits(std::uint32_t(leading / 100000000));
  const std::uint64_t last = eight_digits(std::uint32_t(leading % 100000000));
  // The highest zero bytes of a group are its trailing zero digits; the first
  // group is never zero, since leading has 15 digits.
  const int trailing_zeros = last != 0 ? __builtin_clzll(last) / 8 : 8 + __builtin_clzll(first) / 8;
  return {((Text16(last) << 64 | first) >> 8) | kAsciiZeros, std::size_t(15 - trailing_zeros)};
}

}  // namespace

namespace {

struct SignedStart {
  std::size_t at;  // the first character after the blanks and the sign
  bool negative;
};

// Both text forms begin alike: blanks (code 32 only), then at most one sign.
SignedStart skip_blanks_and_sign(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const bool signed_text = i < text.size() && (text[i] == '+' || text[i] == '-');
  return SignedStart{signed_text ? i + 1 : i, signed_text && text[i] == '-'};
}

// Reads a run of digits into acc, acc = acc x 10 + digit in two rounded steps.
// False once acc has overflowed: the text is invalid whatever follows, so the
// rest of a long text is not read.
bool accumulate_digits(std::string_view text, std::size_t& i, Extended& acc) {
  const std::size_t n = text.size();
  // A zero digit leaves a zero accumulator zero: leading zeros need no arithmetic.
  if (acc == 0) {
    while (i < n && text[i] == '0') ++i;
  }
  for (; i < n && is_digit(text[i]); ++i) {
    acc = acc * 10.0L;
    acc = acc + Extended(text[i] - '0');
    if (__builtin_isinf(acc)) return false;
  }
  return true;
}

}  // namespace

std::optional<std::int32_t> integer_from_text(std::string_view text) {
  const auto [start, negative] = skip_blanks_and_sign(text);
  std::size_t i = start;
  const std::size_t n = text.size();
  if (i >= n) return std::nullopt;
  const bool hex = text[i] == '$' || text[i] == 'x' || text[i] == 'X' ||
                   (text[i] == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X'));
  if (hex) {
    i += text[i] == '0' ? 2 : 1;
    if (i >= n) return std::nullopt;
    std::uint32_t value = 0;
    for (; i < n; ++i) {
      const int d = hex_value(text[i]);
      if (d < 0 || value > 0x0FFFFFFFu) return std::nullopt;
      value = value * 16 + std::uint32_t(d);
    }
    if (negative) value = 0u - value;  // two's complement, wrapping
    return static_cast<std::int32_t>(value);
  }
  std::int64_t value = 0;
  for (; i < n; ++i) {
    if (!is_digit(text[i]) || value > 214748364) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  if (value > (negative ? 2147483648LL : 2147483647LL)) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::optional<Extended> decimal_from_text(std::string_view text, char decimal_separator) {
  const auto [start, negative] = skip_blanks_and_sign(text);
  std::size_t i = start;
  const std::size_t n = text.size();
  Extended acc = 0.0L;
  if (!accumulate_digits(text, i, acc)) return std::nullopt;
  bool took = i > start;
  // Texts can be megabytes long: keep the scale wide enough never to wrap.
  std::int64_t scale_by = 0;
  if (i < n && text[i] == decimal_separator) {
    ++i;
    took = true;
    const std::size_t first = i;
    if (!accumulate_digits(text, i, acc)) return std::nullopt;
    scale_by = -std::int64_t(i - first);
  }
  if (!took) return std::nullopt;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    int x = 0;
    for (; i < n && is_digit(text[i]) && x < kExponentReadLimit; ++i) x = x * 10 + (text[i] - '0');
    scale_by += exponent_negative ? -x : x;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return std::nullopt;
  const int bounded = scale_by >= kScaleLimit    ? kScaleLimit
                      : scale_by <= -kScaleLimit ? -kScaleLimit
                                                 : int(scale_by);
  Extended value = scale(acc, bounded);
  if (__builtin_isinf(value)) return std::nullopt;
  return negative ? -value : value;
}

std::size_t write_integer(char* out, std::int32_t value) {
  std::size_t length = 0;
  if (value < 0) out[length++] = '-';
  std::uint32_t magnitude = value < 0 ? 0u - std::uint32_t(value) : std::uint32_t(value);
  std::size_t digits = 1;
  for (std::uint64_t power = 10; digits < 10 && magnitude >= power; power *= 10) ++digits;
  length += digits;
  // Right to left, straight into place.
  char* end = out + length;
  while (magnitude >= 100) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (magnitude % 100), 2);
    magnitude /= 100;
  }
  if (magnitude >= 10) {
    std::memcpy(end - 2, kDigitPairs + 2 * magnitude, 2);
  } else {
    end[-1] = char('0' + magnitude);
  }
  return length;
}

// The whole number nearest v (ties to even, the current rounding), for
// |v| < 2^63. fistp rounds as frndint would, in one step.
std::int64_t nearest_whole(Extended v) {
  std::int64_t whole;
  asm("fistpll %0" : "=m"(whole) : "t"(v) : "st");
  return whole;
}

PreparedNumber prepare_number(Extended value) {
  PreparedNumber p{};
  // Sign and class from the bits: an x87 test would wait for the value and is
  // slow on subnormal operands.
  const std::uint16_t sign_exponent = bits_of(value).sign_exponent;
  p.negative = (sign_exponent & 0x8000) != 0;
  const int biased = sign_exponent & 0x7FFF;
  if (biased == 0) {  // zero or subnormal
    p.zero = true;
    return p;
  }
  const Extended magnitude = p.negative ? -value : value;
  const int e2 = biased - 16383;
  // 19728 / 65536 lies just below log10(2); the shift floors towards minus infinity.
  int exponent = ((e2 * 19728) >> 16) + 1;
  const Extended scaled = scale(magnitude, 18 - exponent);
  // Rounding to a whole number comes first; the bounds below are where that
  // rounding reaches 10^18 and falls below 10^17 (both are exact extended reals).
  std::uint64_t eighteen;
  if (scaled >= 1e18L - 0.5L) {
    eighteen = std::uint64_t(nearest_whole(__builtin_rintl(scaled) / 10.0L));
    ++exponent;
  } else if (scaled < 1e17L - 0.5L) {
    eighteen = std::uint64_t(nearest_whole(scaled)) * 10;
    --exponent;
  } else {
    eighteen = std::uint64_t(nearest_whole(scaled));
  }
  // The first 15 digits, one more when the 16th is 5 or more: that digit alone
  // decides whether the last three reach 500.
  std::uint64_t leading = (eighteen + 500) / 1000;
  if (leading == 1000000000000000ULL) {
    leading = 100000000000000ULL;
    ++exponent;
  }
  p.leading = leading;
  p.exponent = exponent;
  return p;
}

// The text is put together in registers and stored 16 bytes at a time; the
// bytes stored past its end stay within kMaxNumberText bytes of out.
std::size_t write_prepared_number(char* out, const PreparedNumber& p, char decimal_separator) {
  if (p.zero) {
    out[0] = '0';
    return 1;
  }
  const DigitString d = digit_string(p.leading);
  const Text16 separator = std::uint8_t(decimal_separator);
  const std::size_t k = d.count;
  std::size_t length = 0;
  if (p.negative) out[length++] = '-';
  char* text = out + length;
  const int e = p.exponent;
  if (e > 15 || e < -3) {
    // d1, the separator and d2...dk: at most 16 bytes.
    store(text, (d.digits & 0xFF) | separator << 8 | (d.digits >> 8) << 16);
    std::size_t used = k > 1 ? k + 1 : 1;
    text[used++] = 'E';
    return length + used + write_integer(text + used, e - 1);
  }
  if (e >= 1) {
    // The first e digits, with the zeros that fill up a short digit string;
    // then the separator and the rest, each digit one byte further on.
    const std::size_t whole = std::size_t(e);
    if (k <= whole) {
      store(text, d.digits);
      return length + whole;
    }
    store(text, (d.digits & bytes_below(whole)) | separator << (8 * whole) |
                    ((d.digits << 8) & ~bytes_below(whole + 1)));
    return length + k + 1;
  }
  // "0", the separator, -e zeros, then d1...dk.
  const std::size_t zeros = std::size_t(-e);
  store(text, Text16(0x303030) << 16 | separator << 8 | '0');
  store(text + 2 + zeros, d.digits);
  return length + 2 + zeros + k;
}

std::size_t write_result_number(char* out, Extended value, char decimal_separator) {
  if (__builtin_isnan(value)) {
    std::memcpy(out, "NAN", 3);
    return 3;
  }
  if (__builtin_isinf(value)) {
    std::size_t length = 0;
    if (__builtin_signbit(value)) out[length++] = '-';
    std::memcpy(out + length, "INF", 3);
    return length + 3;
  }
  return write_prepared_number(out, prepare_number(value), decimal_separator);
}

namespace {

// The text can be megabytes long: it is copied once into the message.
std::string quoted_with(std::string_view text, std::string_view rest) {
  std::string message;
  message.reserve(text.size() + rest.size() + 1);
  message += '\'';
  message += text;
  message += rest;
  return message;
}

}  // namespace

void fail_integer(std::string_view text) {
  throw Failure(quoted_with(text, "' is not a valid integer value"));
}

void fail_decimal(std::string_view text) {
  throw Failure(quoted_with(text, "' is not a valid floating point value"));
}

}  // namespace detail

std::int32_t parse_integer_text(std::string_view text) {
  const auto value = detail::integer_from_text(text);
  if (!value) detail::fail_integer(text);
  return *value;
}

Extended parse_decimal_text(std::string_view text, char decimal_separator) {
  std::optional<Extended> value;
  {
    detail::X87Guard guard;
    value = detail::decimal_from_text(text, decimal_separator);
  }
  if (!value) detail::fail_decimal(text);
  return *value;
}

std::string render_integer(std::int32_t value) {
  char buffer[detail::kMaxIntegerText];
  return std::string(buffer, detail::write_integer(buffer, value));
}

std::string render_result_number(Extended value, char decimal_separator) {
  char buffer[detail::kMaxNumberText];
  std::size_t length;
  {
    detail::X87Guard guard;
    length = detail::write_result_number(buffer, value, decimal_separator);
  }
  return std::string(buffer, length);
}

Extended scale_by_power_of_ten(Extended v, int n) {
  detail::X87Guard guard;
  return detail::scale(v, n);
}

}  // namespace fuli
