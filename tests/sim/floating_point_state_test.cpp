// SPDX-License-Identifier: GPL-3.0-or-later
// The conversions and the run must neither trap nor leave flags or modes behind.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>

#include "fuli/failure.h"
#include "fuli/number_forms.h"
#include "fuli/simulation.h"

namespace {

// fnstcw reads the x87 control word, so these tests assume an x87 unit.
std::uint16_t control_word() {
  std::uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

void set_control_word(std::uint16_t cw) { asm volatile("fldcw %0" : : "m"(cw)); }

class FloatingPointState : public testing::Test {
 protected:
  // Each test's control word is saved here and restored in TearDown, and flags are cleared, so
  // that a mode set in one test does not carry into the next.
  void SetUp() override { saved_ = control_word(); }
  void TearDown() override {
    set_control_word(saved_);
    std::feclearexcept(FE_ALL_EXCEPT);
  }
  std::uint16_t saved_ = 0;
};

TEST_F(FloatingPointState, OverflowLeavesNoFlagSet) {
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_THROW(fuli::parse_decimal_text("1e4999", '.'), fuli::Failure);
  const auto run = fuli::run_to_completion({"1", "1", "20000", "y", '.'});
  EXPECT_EQ(run.failure, "Floating point overflow");
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

TEST_F(FloatingPointState, KeepsTheCallersFlags) {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(FE_DIVBYZERO);
  EXPECT_EQ(fuli::render_result_number(1.0L / 3, '.'), "0.333333333333333");
  EXPECT_THROW(fuli::parse_decimal_text("1e4999", '.'), fuli::Failure);
  // Only divide-by-zero and inexact may be set afterwards. Inexact is allowed because the test
  // itself computes 1.0L / 3.
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT) & FE_ALL_EXCEPT & ~FE_DIVBYZERO & ~FE_INEXACT, 0);
  EXPECT_NE(std::fetestexcept(FE_DIVBYZERO), 0);
}

TEST_F(FloatingPointState, WorksInTheCallersModeAndGivesItBack) {
  // Double precision and rounding towards zero would change 0.05 and 1/3.
  const std::uint16_t double_toward_zero = 0x0E7F;
  set_control_word(double_toward_zero);
  // Even with the caller in double precision and rounding toward zero, the parse must produce the
  // full extended nearest value.
  EXPECT_EQ(fuli::parse_decimal_text("0.05", '.'), 0.05L);
  EXPECT_EQ(control_word(), double_toward_zero);
  const auto run = fuli::run_to_completion({"1000", "0.05", "3", "y", '.'});
  EXPECT_EQ(control_word(), double_toward_zero);
  ASSERT_EQ(run.lines.size(), 4u);
  // 1000·1.05 = 1050, then 1102.5, then 1157.625; their sum is 3310.125.
  EXPECT_EQ(run.lines[3], "3y\xD7\xDC\xBC\xC6\xCA\xD5\xD2\xE6=:3310.125");
}

TEST_F(FloatingPointState, OverflowNeverTrapsEvenWhenTheCallerUnmasksIt) {
  // The calculator's own mode: overflow, division by zero and invalid unmasked.
  set_control_word(0x1332);
  const std::uint16_t as_stored = control_word();  // the reserved bit 6 reads back as 1
  EXPECT_THROW(fuli::parse_decimal_text("1.19e4932", '.'), fuli::Failure);
  // A growth of 2 raised to 16384 exceeds the largest extended value, so the run must end with
  // overflow.
  const auto run = fuli::run_to_completion({"1", "1", "16384", "y", '.'});
  EXPECT_EQ(run.failure, "Floating point overflow");
  EXPECT_EQ(control_word(), as_stored);
}

}  // namespace
