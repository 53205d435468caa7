// SPDX-License-Identifier: GPL-3.0-or-later
// An exact model of x87 extended arithmetic built on MPFR: a 64-bit significand,
// the extended exponent range and gradual underflow, each operation rounded once
// to nearest, ties to even.
#pragma once

#include <mpfr.h>

#include <cstdint>
#include <string>

#include "fuli/extended.h"

namespace fuli_reference {

// MPFR writes a value as 0.1xxx × 2^e, so its exponents are one above the
// 1.xxx × 2^e of the extended format.
inline constexpr mpfr_prec_t kSignificandBits = 64;
inline constexpr mpfr_exp_t kExponentMax = 16384;   // largest finite value just below 2^16384
inline constexpr mpfr_exp_t kExponentMin = -16444;  // smallest subnormal 2^-16445

// Puts MPFR's exponent range on the extended format's. Every operation below
// calls it, since MPFR keeps the range per thread.
void use_extended_range();

// One extended real held by MPFR. Starts as +0.
class Real {
 public:
  Real();
  explicit Real(fuli::Extended value);
  Real(const Real& other);
  Real& operator=(const Real& other);
  ~Real();

  mpfr_ptr get() { return value_; }
  mpfr_srcptr get() const { return value_; }
  fuli::Extended to_extended() const;

 private:
  mpfr_t value_;
};

// r = a op b, rounded into the extended format. The result is false when it
// overflowed (is infinite).
bool multiply(Real& r, const Real& a, const Real& b);
bool divide(Real& r, const Real& a, const Real& b);
bool add(Real& r, const Real& a, const Real& b);

// The extended real nearest the exact value of `decimal` (MPFR number syntax).
Real nearest(const char* decimal);
// The extended real nearest 10^k.
Real nearest_power_of_ten(long k);

// The 80 bits of an extended real: sign and exponent, significand with its explicit leading bit.
struct Bits {
  std::uint16_t sign_exponent = 0;
  std::uint64_t significand = 0;
  friend bool operator==(const Bits&, const Bits&) = default;
};
Bits bits_of(fuli::Extended value);
fuli::Extended from_bits(Bits bits);
// "SEEE:MMMMMMMMMMMMMMMM" in hexadecimal, for failure reports.
std::string hex(fuli::Extended value);

}  // namespace fuli_reference
