// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fuli/failure.h"
#include "fuli/number_forms.h"
#include "support/test_name.h"

namespace {

using fuli::Extended;

// One accepted text, the value it must parse to, and the separator, which defaults to '.'.
struct Accepted {
  std::string text;
  Extended value;
  char separator = '.';
};

class DecimalTextAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(DecimalTextAccepts, YieldsTheNearestExtendedReal) {
  const Accepted& c = GetParam();
  const Extended v = fuli::parse_decimal_text(c.text, c.separator);
  EXPECT_EQ(v, c.value) << c.text;
  // Checked separately because -0 == 0: "-." and "-0" must give a negative zero.
  EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.text;
}

// A case's name: its text, and the separator when it is the comma.
template <class Case>
std::string named(const Case& c) {
  const std::string name = fuli::testing::test_name_of(c.text);
  // The suffix keeps the names of comma cases apart from those of point cases.
  return c.separator == '.' ? name : name + "_CommaSeparator";
}

// The table includes these cases: a lone "." or ".e5" gives 0; a trailing "e", "e+" or "e-" is
// ignored; too-small values become 0; and large exponents are expected to round exactly as
// scale_by_power_of_ten does.
const Accepted kAccepted[] = {
    Accepted{" 1000 ", 1000}, Accepted{"+1.5", 1.5L}, Accepted{"-.5", -0.5L}, Accepted{"5.", 5},
    Accepted{".", 0}, Accepted{".e5", 0}, Accepted{"-.", -0.0L}, Accepted{"-0", -0.0L},
    Accepted{"1e3", 1000}, Accepted{"1E+3", 1000}, Accepted{"1e-3", 0.001L}, Accepted{"5e", 5},
    Accepted{"5e+", 5}, Accepted{"5e-", 5}, Accepted{"0.05", 0.05L}, Accepted{"1000.25", 1000.25L},
    Accepted{"2.5e-10", 2.5e-10L}, Accepted{"1e600", fuli::scale_by_power_of_ten(1, 600)},
    Accepted{"1e0500", fuli::scale_by_power_of_ten(1, 500)},
    Accepted{"1e-4999", 0}, Accepted{"1.18e4932", fuli::scale_by_power_of_ten(118, 4930)},
    Accepted{"0." + std::string(6000, '0') + "1", 0}, Accepted{"1,5", 1.5L, ','},
    Accepted{"000123", 123}, Accepted{"18446744073709551615", 18446744073709551615.0L},
    Accepted{"   -7.25e1   ", -72.5L}};

INSTANTIATE_TEST_SUITE_P(Table, DecimalTextAccepts, testing::ValuesIn(kAccepted),
                         fuli::testing::case_names(kAccepted, named<Accepted>));

// The text parses to a non-zero subnormal, yet the result form shows it as "0".
TEST(DecimalText, AcceptsSubnormalValues) {
  const Extended v = fuli::parse_decimal_text("1e-4940", '.');
  EXPECT_GT(v, 0);
  EXPECT_EQ(std::fpclassify(v), FP_SUBNORMAL);
  EXPECT_EQ(fuli::render_result_number(v, '.'), "0");
}

struct Rejected {
  std::string text;
  char separator = '.';
};

class DecimalTextRejects : public testing::TestWithParam<Rejected> {};

TEST_P(DecimalTextRejects, WithTheWholeTextInTheMessage) {
  const Rejected& c = GetParam();
  try {
    fuli::parse_decimal_text(c.text, c.separator);
    FAIL() << "accepted '" << c.text << "'";
  } catch (const fuli::Failure& failure) {
    // The message repeats the whole text between single quotes.
    EXPECT_EQ(failure.message(), "'" + c.text + "' is not a valid floating point value");
  }
}

// The rejected texts include these: a tab at either end, a separator that does not match,
// overflowing values, "1e-5000" (though "1e-4999" is accepted as 0), a full-width digit, and 5000
// nines.
const Rejected kRejected[] = {
    Rejected{""}, Rejected{"   "}, Rejected{"+"}, Rejected{"e5"}, Rejected{"- 1"},
    Rejected{"1 000"}, Rejected{"1.5.2"}, Rejected{"0x10"}, Rejected{"$10"},
    Rejected{"INF"}, Rejected{"NAN"}, Rejected{"1,5"}, Rejected{"1.5", ','},
    Rejected{"1e5000"}, Rejected{"1e-5000"}, Rejected{"1e4999"},
    Rejected{"1.19e4932"}, Rejected{"1." + std::string(5000, '0')},
    Rejected{"--1"}, Rejected{"1e5 x"}, Rejected{"\t1"}, Rejected{"1\t"}, Rejected{"１"},
    Rejected{"1e+-5"}, Rejected{std::string(5000, '9')}};

INSTANTIATE_TEST_SUITE_P(Table, DecimalTextRejects, testing::ValuesIn(kRejected),
                         fuli::testing::case_names(kRejected, named<Rejected>));

// A ten-million-digit integer overflows and is rejected, while a ten-million-zero fraction parses
// to 0.
TEST(DecimalText, HandlesHugeTextsInOnePass) {
  const std::string ten_megabytes = "1" + std::string(10'000'000, '0');
  EXPECT_THROW(fuli::parse_decimal_text(ten_megabytes, '.'), fuli::Failure);
  const std::string tiny = "0." + std::string(10'000'000, '0') + "5";
  EXPECT_EQ(fuli::parse_decimal_text(tiny, '.'), 0);
}

// The running product stays exact up to 10^27, because 10^27 = 2^27·5^27 and 5^27 (about 7.45e18)
// fits the 64-bit significand.
TEST(PowersOfTen, SmallEntriesAreExact) {
  Extended exact = 1;
  for (int i = 0; i <= 27; ++i) {
    EXPECT_EQ(fuli::power_of_ten_first(i), exact) << i;
    exact *= 10;
  }
}

TEST(PowerOfTenScaler, AppliesTheTablesInOrder) {
  EXPECT_EQ(fuli::scale_by_power_of_ten(3, 0), 3);
  EXPECT_EQ(fuli::scale_by_power_of_ten(3, 2), 300);
  EXPECT_EQ(fuli::scale_by_power_of_ten(5, -1), 0.5L);
  // Multiplying zero by 10^5120 is expected to give infinity rather than zero.
  EXPECT_TRUE(std::isinf(fuli::scale_by_power_of_ten(0, 5120)));
  EXPECT_EQ(fuli::scale_by_power_of_ten(1e4000L, -5120), 0);
  // 10^545 = 10^(545 mod 32) x 10^(32 x 1) x 10^(512 x 1), each product rounded once.
  const Extended stepwise =
      (7 * fuli::power_of_ten_first(545 % 32)) * fuli::power_of_ten_second(1) * fuli::power_of_ten_third(1);
  EXPECT_EQ(fuli::scale_by_power_of_ten(7, 545), stepwise);
  // A multiple of 512 skips the second table.
  EXPECT_EQ(fuli::scale_by_power_of_ten(1, 1024), fuli::power_of_ten_third(2));
}

}  // namespace
