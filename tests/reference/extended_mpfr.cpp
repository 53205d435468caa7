// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended_mpfr.h"

#include <cstdio>
#include <cstring>

namespace fuli_reference {

// MPFR keeps both bounds per thread until they are changed, so every operation sets them again and
// then rounds and overflows at the extended limits.
void use_extended_range() {
  mpfr_set_emin(kExponentMin);
  mpfr_set_emax(kExponentMax);
}

// Zero has no exponent, so no range is needed here, and sign argument 1 gives +0.
Real::Real() {
  mpfr_init2(value_, kSignificandBits);
  mpfr_set_zero(value_, 1);
}

Real::Real(fuli::Extended value) {
  use_extended_range();
  mpfr_init2(value_, kSignificandBits);
  mpfr_set_ld(value_, value, MPFR_RNDN);  // exact: every extended real fits 64 bits
}

// Both objects carry 64 bits, so the copy is exact.
Real::Real(const Real& other) {
  mpfr_init2(value_, kSignificandBits);
  mpfr_set(value_, other.value_, MPFR_RNDN);
}

Real& Real::operator=(const Real& other) {
  mpfr_set(value_, other.value_, MPFR_RNDN);
  return *this;
}

Real::~Real() { mpfr_clear(value_); }

fuli::Extended Real::to_extended() const {
  use_extended_range();
  return mpfr_get_ld(value_, MPFR_RNDN);
}

namespace {

// Rounding to 64 bits happened in the operation; subnormalize then rounds a tiny
// result once more to the fewer bits a subnormal has, without double rounding.
bool finish(Real& r, int ternary) {
  // The ternary value tells subnormalize which way the first rounding went, so a result halfway
  // between two subnormals is settled as one rounding of the exact value. False also comes back
  // when an operand was already infinite.
  mpfr_subnormalize(r.get(), ternary, MPFR_RNDN);
  return !mpfr_inf_p(r.get());
}

}  // namespace

// r may be the same object as a or b, as in v = v × power, and MPFR allows that aliasing.
bool multiply(Real& r, const Real& a, const Real& b) {
  use_extended_range();
  return finish(r, mpfr_mul(r.get(), a.get(), b.get(), MPFR_RNDN));
}

bool divide(Real& r, const Real& a, const Real& b) {
  use_extended_range();
  return finish(r, mpfr_div(r.get(), a.get(), b.get(), MPFR_RNDN));
}

bool add(Real& r, const Real& a, const Real& b) {
  use_extended_range();
  return finish(r, mpfr_add(r.get(), a.get(), b.get(), MPFR_RNDN));
}

// The overflow flag is dropped, so a decimal beyond the largest finite value comes back infinite.
Real nearest(const char* decimal) {
  use_extended_range();
  Real r;
  finish(r, mpfr_set_str(r.get(), decimal, 10, MPFR_RNDN));
  return r;
}

// Each branch gives one correctly rounded result; for k = -1 that is the extended real nearest
// 0.1.
Real nearest_power_of_ten(long k) {
  use_extended_range();
  Real r;
  if (k >= 0) {
    finish(r, mpfr_ui_pow_ui(r.get(), 10, static_cast<unsigned long>(k), MPFR_RNDN));
  } else {
    mpfr_t ten;
    mpfr_init2(ten, kSignificandBits);
    mpfr_set_ui(ten, 10, MPFR_RNDN);
    finish(r, mpfr_pow_si(r.get(), ten, k, MPFR_RNDN));
    mpfr_clear(ten);
  }
  return r;
}

// Bytes 0 to 7 hold the significand and bytes 8 and 9 the sign and exponent; any padding past byte
// 9 is ignored.
Bits bits_of(fuli::Extended value) {
  unsigned char bytes[sizeof(fuli::Extended)] = {};
  std::memcpy(bytes, &value, sizeof value);
  Bits b;
  std::memcpy(&b.significand, bytes, 8);
  std::memcpy(&b.sign_exponent, bytes + 8, 2);
  return b;
}

fuli::Extended from_bits(Bits bits) {
  unsigned char bytes[sizeof(fuli::Extended)] = {};
  std::memcpy(bytes, &bits.significand, 8);
  std::memcpy(bytes + 8, &bits.sign_exponent, 2);
  fuli::Extended value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// For 1.0L this gives "3FFF:8000000000000000", 21 characters, well within the 32-byte buffer.
std::string hex(fuli::Extended value) {
  const Bits b = bits_of(value);
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016llX", static_cast<unsigned>(b.sign_exponent),
                static_cast<unsigned long long>(b.significand));
  return text;
}

}  // namespace fuli_reference
