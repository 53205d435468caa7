// SPDX-License-Identifier: GPL-3.0-or-later
// Extended reals through the core's result number form and the reference: the
// same text. Random values of many kinds, then every binade's two ends and every
// power of ten with its neighbours.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "differential_report.h"
#include "extended_mpfr.h"
#include "fuli/number_forms.h"
#include "random_inputs.h"
#include "reference_forms.h"

namespace fuli_reference {
namespace {

using fuli::Extended;

// Counts every value and every mismatch, but reports only the first kMismatchesShown mismatches in
// detail. The destructor then checks the total, so each test gets one summary when its Comparison
// leaves scope.
class Comparison {
 public:
  void check(Extended value, char separator) {
    ++compared_;
    const std::string expected = render_result_number(value, separator);
    const std::string actual = fuli::render_result_number(value, separator);
    // Because of &&, mismatches_ is incremented only when the two texts differ.
    if (expected != actual && ++mismatches_ <= kMismatchesShown) {
      ADD_FAILURE() << "value " << hex(value) << " (" << static_cast<double>(value)
                    << "), separator '" << separator << "'\n  reference: " << expected
                    << "\n  core:      " << actual;
    }
  }
  ~Comparison() { EXPECT_EQ(mismatches_, 0) << "of " << compared_ << " values"; }

 private:
  int compared_ = 0;
  int mismatches_ = 0;
};

TEST(ResultNumberDifferential, RandomValues) {
  announce("ResultNumberDifferential", differential_seed(), differential_count());
  Draw draw(differential_seed());
  Comparison comparison;
  for (int i = 0; i < differential_count(); ++i) {
    // Every fourth value is rendered with the comma separator.
    comparison.check(random_extended(draw), i % 4 == 0 ? ',' : '.');
  }
}

TEST(ResultNumberDifferential, BothEndsOfEveryBinade) {
  Comparison comparison;
  // For each exponent this checks 2^e2 and the largest value below 2^(e2+1). For example, at e2 =
  // 3 it checks 8 and the value just under 16.
  for (int e2 = -16445; e2 <= 16383; ++e2) {
    const Extended lowest = std::ldexp(1.0L, e2);
    const Extended highest = std::nextafter(std::ldexp(1.0L, e2 + 1), 0.0L);
    comparison.check(lowest, '.');
    comparison.check(highest, '.');
    // Negative values and the comma are checked on one exponent in 64.
    if (e2 % 64 == 0) comparison.check(-highest, ',');
  }
}

TEST(ResultNumberDifferential, EveryPowerOfTenAndItsNeighbours) {
  Comparison comparison;
  for (long k = -4951; k <= 4932; ++k) {
    // Each reference power of ten is checked together with its nearest neighbours toward zero and
    // toward infinity.
    const Extended power = nearest_power_of_ten(k).to_extended();
    comparison.check(power, '.');
    comparison.check(std::nextafter(power, 0.0L), '.');
    comparison.check(std::nextafter(power, HUGE_VALL), '.');
  }
}

TEST(ScalerDifferential, RandomValuesAndExponents) {
  // XORing the seed gives this test a stream of values different from RandomValues, while still
  // following the same seed.
  Draw draw(differential_seed() ^ 0x5CA1E);
  int mismatches = 0;
  for (int i = 0; i < differential_count(); ++i) {
    const Extended v = random_bit_pattern(draw);
    // When draw.percent(10) holds, n is taken from the wide range -5200..5200; otherwise it is
    // taken from -40..40.
    const int n = static_cast<int>(draw.percent(10) ? draw.between(-5200, 5200) : draw.between(-40, 40));
    const Extended expected = scale_by_power_of_ten(v, n);
    const Extended actual = fuli::scale_by_power_of_ten(v, n);
    // The bit patterns are compared, not the values, so two results that compare equal but differ
    // in bits still count as a mismatch.
    if (bits_of(expected) != bits_of(actual) && ++mismatches <= kMismatchesShown) {
      ADD_FAILURE() << "v " << hex(v) << ", n " << n << "\n  reference: " << hex(expected)
                    << "\n  core:      " << hex(actual);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace fuli_reference
