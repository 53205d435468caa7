// SPDX-License-Identifier: GPL-3.0-or-later
// The three tables of powers of ten. The compiler converts each decimal literal
// to the nearest extended real; the tests check every entry against an exact
// reference.
#include <array>

#include "fuli/number_forms.h"
#include "number_forms_internal.h"

namespace fuli {
namespace {

constexpr std::array<Extended, 32> kFirst = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
    1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L,
};

constexpr std::array<Extended, 16> kSecond = {
    1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L, 1e192L, 1e224L,
    1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L,
};

constexpr std::array<Extended, 10> kThird = {
    1e0L,    1e512L,  1e1024L, 1e1536L, 1e2048L,
    1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L,
};

}  // namespace

Extended power_of_ten_first(int i) { return kFirst.at(i); }
Extended power_of_ten_second(int k) { return kSecond.at(k); }
Extended power_of_ten_third(int k) { return kThird.at(k); }

namespace detail {

// Callers hold an X87Guard.
Extended scale(Extended v, int n) {
  if (n == 0) return v;
  if (n >= kScaleLimit) return __builtin_infl();
  if (n <= -kScaleLimit) return 0.0L;
  const bool multiply = n > 0;
  unsigned m = multiply ? unsigned(n) : unsigned(-n);
  auto apply = [&](Extended p) { v = multiply ? v * p : v / p; };
  apply(kFirst[m % 32]);
  m /= 32;
  if (m == 0) return v;
  if (m % 16 != 0) apply(kSecond[m % 16]);
  m /= 16;
  if (m == 0) return v;
  apply(kThird[m]);
  return v;
}

}  // namespace detail
}  // namespace fuli
