// SPDX-License-Identifier: GPL-3.0-or-later
// Reproducible random inputs for the differential tests. The seed comes from
// FULI_DIFF_SEED and the number of cases from FULI_DIFF_COUNT, so a failure seen
// once can be replayed exactly.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "fuli/extended.h"

namespace fuli_reference {

std::uint64_t differential_seed();
int differential_count();

// A generator whose draws do not depend on the standard library's distributions.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : engine_(seed) {}
  std::uint64_t bits() { return engine_(); }
  // Uniform in 0..n-1.
  std::uint64_t below(std::uint64_t n) { return engine_() % n; }
  // Uniform in lo..hi.
  long between(long lo, long hi) { return lo + static_cast<long>(below(static_cast<std::uint64_t>(hi - lo + 1))); }
  bool percent(int p) { return below(100) < static_cast<std::uint64_t>(p); }

 private:
  std::mt19937_64 engine_;
};

// A field text for the decimal text form: blanks, signs, leading zeros, 1 to 40
// digits, fractions, exponents over the whole range with weight near overflow and
// in the subnormal range, and now and then a stray character or a very long text.
std::string random_decimal_text(Draw& draw, char decimal_separator);

// An extended real of one of several kinds: any bit pattern (subnormals included),
// near a power of ten, near a 15/16-digit rounding boundary, an exact tie.
fuli::Extended random_extended(Draw& draw);

// Any finite extended real with a valid bit pattern.
fuli::Extended random_bit_pattern(Draw& draw);

}  // namespace fuli_reference
