// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick itself must follow the written behaviour: its answers for the
// documented examples, before it is trusted to judge the core.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "extended_mpfr.h"
#include "reference_forms.h"
#include "reference_simulation.h"

namespace fuli_reference {
namespace {

using fuli::Extended;

// The decimal is rounded once to the nearest extended real, so each expected value carries a
// single rounding.
Extended near(const char* decimal) { return nearest(decimal).to_extended(); }

TEST(ReferenceSelfTest, RendersTheWorkedExamples) {
  // 1/3 rounds down at its 16th digit and 2/3 rounds up. 99999999999999.95 carries to E = 15 and
  // stays plain, while 999999999999999.5 carries to E = 16 and turns scientific.
  // 0.1234567890123454999 first becomes 123456789012345500, whose 16th digit 5 rounds up.
  const struct {
    Extended value;
    const char* text;
  } cases[] = {
      {1050.0L, "1050"},
      {1102.5L, "1102.5"},
      {1157.625L, "1157.625"},
      {-1102.5L, "-1102.5"},
      {0.0L, "0"},
      {-0.0L, "0"},
      {0.5L, "0.5"},
      {1.0L / 3.0L, "0.333333333333333"},
      {2.0L / 3.0L, "0.666666666666667"},
      {near("0.001234"), "0.001234"},
      {near("0.0001"), "0.0001"},
      {near("0.00015"), "0.00015"},
      {near("-0.000123"), "-0.000123"},
      {near("0.00001"), "1E-5"},
      {near("2.5e-10"), "2.5E-10"},
      {12345678901234.5L, "12345678901234.5"},
      {123456789012345.0L, "123456789012345"},
      {near("99999999999999.95"), "100000000000000"},
      {100000000000000.5L, "100000000000001"},
      {-100000000000000.5L, "-100000000000001"},
      {near("999999999999999.4"), "999999999999999"},
      {999999999999999.5L, "1E15"},
      {1e15L, "1E15"},
      {1e16L, "1E16"},
      {1234567890123456.0L, "1.23456789012346E15"},
      {123456789012345678.0L, "1.23456789012346E17"},
      {near("1e100"), "1E100"},
      {std::ldexp(1.0L, -681), "9.96719495109757E-206"},
      {near("0.1234567890123454999"), "0.123456789012346"},
      {near("0.123456789012345499"), "0.123456789012345"},
      {std::numeric_limits<Extended>::denorm_min(), "0"},
      {-std::numeric_limits<Extended>::denorm_min(), "0"},
      {std::numeric_limits<Extended>::infinity(), "INF"},
      {-std::numeric_limits<Extended>::infinity(), "-INF"},
      {std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
      {-std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
  };
  // The failure report shows the value's bits, since the printed expectation alone does not pin
  // down which extended real was tested.
  for (const auto& c : cases) {
    EXPECT_EQ(render_result_number(c.value, '.'), c.text) << hex(c.value);
  }
  EXPECT_EQ(render_result_number(1102.5L, ','), "1102,5");
  EXPECT_EQ(render_result_number(near("2.5e-10"), ','), "2,5E-10");
}

// A sign, 15 digits, a separator, E, a minus and four exponent digits make 1 + 15 + 1 + 1 + 1 + 4
// = 23 characters.
TEST(ReferenceSelfTest, LongestRenderingHasTwentyThreeCharacters) {
  EXPECT_EQ(render_result_number(-near("1.23456789012345e-4000"), '.'), "-1.23456789012345E-4000");
}

TEST(ReferenceSelfTest, ParsesTheDocumentedTexts) {
  const struct {
    const char* text;
    Extended value;
  } accepted[] = {
      {" 1000 ", 1000.0L}, {"+1.5", 1.5L},   {"-.5", -0.5L},         {"5.", 5.0L},
      {".", 0.0L},         {".e5", 0.0L},    {"1e3", 1000.0L},       {"1E+3", 1000.0L},
      {"1e-3", near("0.001")}, {"5e", 5.0L}, {"5e+", 5.0L},          {"5e-", 5.0L},
      {"1e-4999", 0.0L}, {"0.05", near("0.05")}, {"1000.25", 1000.25L},
      {"2.5e-10", near("2.5e-10")},
  };
  for (const auto& c : accepted) {
    const auto value = parse_decimal_text(c.text, '.');
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(bits_of(*value), bits_of(c.value)) << c.text << " gave " << hex(*value);
  }
  // Beyond 10^27 the scaler rounds more than once, so only closeness is promised.
  const struct {
    const char* text;
    const char* decimal;
  } scaled[] = {{"1e600", "1e600"}, {"1e0500", "1e500"}, {"1.18e4932", "1.18e4932"}};
  for (const auto& c : scaled) {
    const auto value = parse_decimal_text(c.text, '.');
    ASSERT_TRUE(value.has_value()) << c.text;
    // The allowed relative error, 1e-18, is several units in the last place of a 64-bit
    // significand.
    EXPECT_NEAR(static_cast<double>(*value / near(c.decimal) - 1), 0.0, 1e-18) << c.text;
  }
  // The sign survives because the parser negates only after scaling, even when the value is zero.
  EXPECT_TRUE(std::signbit(*parse_decimal_text("-.", '.')));
  EXPECT_TRUE(std::signbit(*parse_decimal_text("-0", '.')));
  EXPECT_EQ(*parse_decimal_text("1,5", ','), 1.5L);
  // 1e-4940 lies between the smallest subnormal and the smallest normal value, so the result must
  // be nonzero and subnormal.
  const Extended tiny = *parse_decimal_text("1e-4940", '.');
  EXPECT_GT(tiny, 0.0L);
  EXPECT_LT(tiny, std::numeric_limits<Extended>::min());

  // 1.19e4932 and 1e4999 overflow in the scaler. 1e5000 and 1e-5000 stop the exponent reading at
  // 500 and leave a digit behind. "1." with 5000 zeros overflows the accumulator before any
  // scaling.
  const std::string rejected[] = {
      "", "   ", "+", "e5", "- 1", "1 000", "1.5.2", "0x10", "$10", "INF", "NAN", "1,5",
      "1e5000", "1e-5000", "1e4999", "1.19e4932", "1." + std::string(5000, '0'),
  };
  for (const auto& text : rejected) EXPECT_FALSE(parse_decimal_text(text, '.').has_value()) << text;
  EXPECT_FALSE(parse_decimal_text("1.5", ',').has_value());
  // The scale -6001 is at or below -5120, so the scaler returns zero outright.
  EXPECT_EQ(*parse_decimal_text("0." + std::string(6000, '0') + "1", '.'), 0.0L);
}

TEST(ReferenceSelfTest, SubnormalsAreRoundedOnceAndConvertExactly) {
  const Extended smallest = std::numeric_limits<Extended>::denorm_min();
  EXPECT_EQ(bits_of(Real(smallest).to_extended()), bits_of(smallest));
  // Half the smallest subnormal is a tie and goes to the even neighbour, zero;
  // a hair more than half goes up.
  Real half(smallest);
  // divide reports true here, because an underflow to zero is not an overflow.
  EXPECT_TRUE(divide(half, half, Real(2.0L)));
  EXPECT_EQ(half.to_extended(), 0.0L);
  // Three quarters of the smallest subnormal is 0.75 of a unit, above the 0.5 tie.
  Real more(smallest * 3);
  EXPECT_TRUE(divide(more, more, Real(4.0L)));
  EXPECT_EQ(more.to_extended(), smallest);
  Real largest(std::numeric_limits<Extended>::max());
  EXPECT_FALSE(multiply(largest, largest, Real(2.0L)));
}

TEST(ReferenceSelfTest, RunsTheDocumentedExamples) {
  const std::string year = "\xC4\xEA";
  // The amounts follow 1000 × 1.05^n: 1050, 1102.5 and 1157.625, and the last line holds their
  // sum, 3310.125.
  const ReferenceRun example = simulate("1000", "0.05", "3", year, '.');
  EXPECT_FALSE(example.failure.has_value());
  const std::vector<std::string> lines = {
      "\xB5\xDA" "1" + year + "\xCA\xD5\xD2\xE6=:1050",
      "\xB5\xDA" "2" + year + "\xCA\xD5\xD2\xE6=:1102.5",
      "\xB5\xDA" "3" + year + "\xCA\xD5\xD2\xE6=:1157.625",
      "3" + year + "\xD7\xDC\xBC\xC6\xCA\xD5\xD2\xE6=:3310.125",
  };
  EXPECT_EQ(example.lines, lines);

  // Doubling from 1 gives 2^n. 2^16383 is still finite and 2^16384 overflows, so 16383 lines come
  // before the failure.
  const ReferenceRun doubling = simulate("1", "1", "20000", year, '.');
  EXPECT_EQ(doubling.failure, "Floating point overflow");
  EXPECT_EQ(doubling.lines.size(), 16383u);

  // A rate of -3 matches a factor of -2 per period: -2, 4, -8 and 16 sum to 10, the total on the
  // last line.
  const ReferenceRun alternating = simulate("1", "-3", "4", "", '.');
  EXPECT_EQ(alternating.lines.back(), "4\xD7\xDC\xBC\xC6\xCA\xD5\xD2\xE6=:10");
  EXPECT_EQ(simulate("1", "x", "0", year, '.').lines.size(), 1u);
  // With both texts invalid, the failure names the rate 'x', not the principal 'y'.
  EXPECT_EQ(simulate("y", "x", "2", year, '.').failure, "'x' is not a valid floating point value");
}

}  // namespace
}  // namespace fuli_reference
