// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "fuli/number_forms.h"
#include "support/test_name.h"

namespace {

using fuli::Extended;

// One rendering case; separator defaults to '.', and rows that give ',' check the comma form.
struct Rendered {
  Extended value;
  const char* text;
  char separator = '.';
};

class ResultNumberForm : public testing::TestWithParam<Rendered> {};

TEST_P(ResultNumberForm, WritesTheValue) {
  EXPECT_EQ(fuli::render_result_number(GetParam().value, GetParam().separator), GetParam().text);
}

// A case's name: the shortest decimal form that reads back as its value, and
// the separator when it is the comma.
std::string named(const Rendered& c) {
  char digits[64];
  const std::string name =
      fuli::testing::test_name_of({digits, std::to_chars(digits, digits + sizeof digits, c.value).ptr});
  // The suffix keeps a comma row apart from a '.' row of the same value.
  return c.separator == '.' ? name : name + "_CommaSeparator";
}

constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

// Worked rows show at most 15 significant digits, with halves rounded away from zero
// (100000000000000.5 gives ...001 and its negation -...001). Plain notation is used from 0.0001 up
// to just below 1E15; 'E' appears outside that range, with no plus sign and no padded exponent.
// 999999999999999.5 rounds up to 1E15 and so switches to the exponent form.
const Rendered kWorkedExamples[] = {
    Rendered{1050, "1050"}, Rendered{1102.5L, "1102.5"}, Rendered{1157.625L, "1157.625"},
    Rendered{-1102.5L, "-1102.5"}, Rendered{0, "0"}, Rendered{-0.0L, "0"},
    Rendered{0.5L, "0.5"}, Rendered{1.0L / 3, "0.333333333333333"},
    Rendered{2.0L / 3, "0.666666666666667"}, Rendered{0.001234L, "0.001234"},
    Rendered{0.0001L, "0.0001"}, Rendered{0.00015L, "0.00015"},
    Rendered{-0.000123L, "-0.000123"}, Rendered{0.00001L, "1E-5"},
    Rendered{2.5e-10L, "2.5E-10"}, Rendered{12345678901234.5L, "12345678901234.5"},
    Rendered{123456789012345.0L, "123456789012345"},
    Rendered{99999999999999.95L, "100000000000000"},
    Rendered{100000000000000.5L, "100000000000001"},
    Rendered{-100000000000000.5L, "-100000000000001"},
    Rendered{999999999999999.4L, "999999999999999"},
    Rendered{999999999999999.5L, "1E15"}, Rendered{1e15L, "1E15"},
    Rendered{1e16L, "1E16"}, Rendered{1234567890123456.0L, "1.23456789012346E15"},
    Rendered{123456789012345678.0L, "1.23456789012346E17"}, Rendered{1e100L, "1E100"},
    Rendered{0x1p-681L, "9.96719495109757E-206"}};

INSTANTIATE_TEST_SUITE_P(WorkedExamples, ResultNumberForm, testing::ValuesIn(kWorkedExamples),
                         fuli::testing::case_names(kWorkedExamples, named));

// NaN of either sign prints as "NAN" and -0 as "0". The two subnormal rows print "0", while the
// smallest normal value, 0x1p-16382, is written out. The pair of 0.123456789012345... rows pins
// where the 15th digit turns over.
const Rendered kEdgeCases[] = {
    Rendered{kInf, "INF"}, Rendered{-kInf, "-INF"},
    Rendered{std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
    Rendered{-std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
    Rendered{std::numeric_limits<Extended>::denorm_min(), "0"},
    Rendered{-0x1p-16383L, "0"},
    Rendered{0x1p-16382L, "3.36210314311209E-4932"},
    Rendered{std::numeric_limits<Extended>::max(), "1.18973149535723E4932"},
    Rendered{-std::numeric_limits<Extended>::max(), "-1.18973149535723E4932"},
    Rendered{0.1234567890123454999L, "0.123456789012346"},
    Rendered{0.123456789012345499L, "0.123456789012345"},
    Rendered{1102.5L, "1102,5", ','}, Rendered{2.5e-10L, "2,5E-10", ','},
    Rendered{0.0001L, "0,0001", ','}, Rendered{1, "1"}, Rendered{10, "10"},
    Rendered{-1, "-1"}, Rendered{0.1L, "0.1"}, Rendered{100, "100"},
    Rendered{1e14L, "100000000000000"}, Rendered{3310.125L, "3310.125"}};

INSTANTIATE_TEST_SUITE_P(EdgeCases, ResultNumberForm, testing::ValuesIn(kEdgeCases),
                         fuli::testing::case_names(kEdgeCases, named));

// Each value reaches the longest form. -1.23456789012345E-4000 takes a sign, 15 digits with a
// point, 'E' and a minus with four exponent digits, which is 1+16+1+5 = 23 characters.
TEST(ResultNumberForm, NeverLongerThanTwentyThreeCharacters) {
  const Extended values[] = {-0x1.fffffffffffffffep-16382L, -1.23456789012345e-4000L,
                             -std::numeric_limits<Extended>::max()};
  for (Extended v : values) EXPECT_LE(fuli::render_result_number(v, '.').size(), 23u) << double(v);
}

}  // namespace
