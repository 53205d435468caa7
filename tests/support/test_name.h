// SPDX-License-Identifier: GPL-3.0-or-later
// Names for the cases of a parameterised GoogleTest table, made from what each
// case holds, so that a failing case can be named and run alone
// (`ctest -R`), the same in every build.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fuli::testing {

// `text` (UTF-8) as a test name, which GoogleTest takes only of letters,
// digits and "_": runs of letters and digits stay, blanks and common
// punctuation are spelt out ("Blank", "Point", "Minus"), any other character
// is its code point ("U7B2C"), a byte that is no UTF-8 is "Byte" and its
// value, a character repeated more than three times is written once with its
// count ("9Times5000"); the pieces are joined by "_". "" is "Empty".
std::string test_name_of(std::string_view text);

// The names in order, a counter added to each repeat ("0", "0_2", "0_3").
std::vector<std::string> unique_test_names(std::vector<std::string> names);

// A name generator for INSTANTIATE_TEST_SUITE_P(…, testing::ValuesIn(cases),
// case_names(cases, name)): case i is named name(case i), numbered where a
// name recurs.
template <class Cases, class Name>
auto case_names(const Cases& cases, Name name) {
  using Case = std::decay_t<decltype(*std::begin(cases))>;
  std::vector<std::string> names;
  for (const Case& c : cases) names.push_back(name(c));
  auto unique = std::make_shared<const std::vector<std::string>>(unique_test_names(std::move(names)));
  return [unique](const ::testing::TestParamInfo<Case>& info) { return unique->at(info.index); };
}

}  // namespace fuli::testing
