// SPDX-License-Identifier: GPL-3.0-or-later
// Every entry of the core's power-of-ten tables is the extended real nearest to
// the exact power, as MPFR's correctly rounded 10^k says.
#include <gtest/gtest.h>

#include "extended_mpfr.h"
#include "fuli/number_forms.h"

namespace fuli_reference {
namespace {

void expect_nearest(fuli::Extended entry, long power, const char* table, int index) {
  const fuli::Extended exact = nearest_power_of_ten(power).to_extended();
  EXPECT_EQ(bits_of(entry), bits_of(exact))
      << table << "[" << index << "] = 10^" << power << ": core " << hex(entry) << ", nearest "
      << hex(exact);
}

TEST(PowerTables, FirstTableHoldsTenToTheZeroToThirtyOne) {
  for (int i = 0; i <= 31; ++i) expect_nearest(fuli::power_of_ten_first(i), i, "first", i);
}

TEST(PowerTables, SecondTableHoldsTenToMultiplesOfThirtyTwo) {
  for (int k = 1; k <= 15; ++k) expect_nearest(fuli::power_of_ten_second(k), 32L * k, "second", k);
}

TEST(PowerTables, ThirdTableHoldsTenToMultiplesOfFiveHundredTwelve) {
  for (int k = 1; k <= 9; ++k) expect_nearest(fuli::power_of_ten_third(k), 512L * k, "third", k);
}

TEST(PowerTables, PowersUpToTenToTheTwentySevenAreExact) {
  for (int i = 0; i <= 27; ++i) {
    Real entry(fuli::power_of_ten_first(i));
    mpz_t exact;
    mpz_init(exact);
    mpz_ui_pow_ui(exact, 10, static_cast<unsigned long>(i));
    EXPECT_EQ(mpfr_cmp_z(entry.get(), exact), 0) << "10^" << i;
    mpz_clear(exact);
  }
}

}  // namespace
}  // namespace fuli_reference
