// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "fuli/decimal_separator.h"

namespace {

TEST(DecimalSeparator, FirstCharacterOfTheDecimalPointWhenUsable) {
  const std::pair<const char*, char> cases[] = {
      {".", '.'}, {",", ','}, {",.", ','}, {"", '.'}, {"'", '\''}, {"/", '/'},
      {"\xD9\xAB", '.'},  // Arabic decimal separator
      {"\xC2\xB7", '.'},  // middle dot
      {" ", '.'},   {"\t", '.'}, {"\x7F", '.'},
      // Characters that mean something else in a decimal text.
      {"0", '.'},   {"5", '.'},  {"+", '.'},  {"-", '.'}, {"e", '.'}, {"E", '.'},
  };
  for (const auto& [point, separator] : cases) {
    EXPECT_EQ(fuli::decimal_separator_from(point), separator) << '"' << point << '"';
  }
}

}  // namespace
