// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "fuli/failure.h"
#include "fuli/number_forms.h"
#include "support/test_name.h"

namespace {

// One row of the accepting table: the text and the 32-bit value it must parse to.
struct Accepted {
  const char* text;
  std::int32_t value;
};

class IntegerTextAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(IntegerTextAccepts, YieldsTheValue) {
  EXPECT_EQ(fuli::parse_integer_text(GetParam().text), GetParam().value);
}

// Rows cover decimal and the '$', 'x' and '0x' hex prefixes in either case, leading blanks, and a
// sign before the prefix. Hex wraps into 32 bits: "$FFFFFFFF" gives -1 and "-$FFFFFFFF" negates
// that to 1, while "$80000000" and its negation both give INT32_MIN.
const Accepted kAccepted[] = {
    Accepted{"0", 0}, Accepted{"  12", 12}, Accepted{"+7", 7}, Accepted{"-0", 0},
    Accepted{"007", 7}, Accepted{"010", 10}, Accepted{"2147483647", 2147483647},
    Accepted{"-2147483648", INT32_MIN}, Accepted{"$1F", 31}, Accepted{"x1F", 31},
    Accepted{"X1f", 31}, Accepted{"0x1F", 31}, Accepted{"0X1f", 31},
    Accepted{"-$10", -16}, Accepted{"$000000000FF", 255}, Accepted{"$FFFFFFFF", -1},
    Accepted{"-$FFFFFFFF", 1}, Accepted{"$80000000", INT32_MIN},
    Accepted{"-$80000000", INT32_MIN}, Accepted{"+$7fffffff", 2147483647},
    Accepted{"   -0x10", -16}};

// Each row is named from its text through test_name_of, so a failing row is reported by the text
// it parsed.
INSTANTIATE_TEST_SUITE_P(Table, IntegerTextAccepts, testing::ValuesIn(kAccepted),
                         fuli::testing::case_names(kAccepted, [](const Accepted& c) {
                           return fuli::testing::test_name_of(c.text);
                         }));

class IntegerTextRejects : public testing::TestWithParam<std::string> {};

// The message must quote the whole input, blanks and all, between single quotes.
TEST_P(IntegerTextRejects, WithTheWholeTextInTheMessage) {
  const std::string& text = GetParam();
  try {
    fuli::parse_integer_text(text);
    FAIL() << "accepted '" << text << "'";
  } catch (const fuli::Failure& failure) {
    EXPECT_EQ(failure.message(), "'" + text + "' is not a valid integer value");
  }
}

// Rejected texts include trailing blanks or letters, a tab, full-width digits, decimals beyond the
// int32 range, hex beyond 32 bits, and signs or prefixes with no digits. The last text is built
// with an explicit length of 4, so the embedded NUL and the 'x' after it stay in it.
const std::string kRejected[] = {
    "", "   ", "-", "+", "12 ", "2147483648", "-2147483649", "21474836470",
    "$100000000", "$", "x", "0x", "-$", "- 5", "+-5", "--5", "1.0", "1e3", "1,000",
    " 12a ", "$FG", "0x1 ", "\t1", "１２", "99999999999999999999",
    std::string("12\0x", 4)};

INSTANTIATE_TEST_SUITE_P(Table, IntegerTextRejects, testing::ValuesIn(kRejected),
                         fuli::testing::case_names(kRejected, fuli::testing::test_name_of));

// Rendering uses no prefix, padding or plus sign, and INT32_MIN is written in full.
TEST(IntegerRendering, WritesSignAndDigitsOnly) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "0"}, {7, "7"}, {-7, "-7"}, {2147483647, "2147483647"}, {INT32_MIN, "-2147483648"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(fuli::render_integer(value), text);
}

}  // namespace
