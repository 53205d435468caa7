// SPDX-License-Identifier: GPL-3.0-or-later
// What the text engine's tests share: the names of table rows, and the
// stops a caret visits walking a whole text.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "fuli/text/position.h"

namespace fuli::text::test_support {

// A row of a table is named by its `name`, in the test's name and in a
// failure's report alike (a file brings PrintTo in with a using-declaration,
// which argument-dependent lookup sees).
template <typename Case>
std::string case_name(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

template <typename Case>
  requires requires(const Case& row) { row.name; }
void PrintTo(const Case& row, std::ostream* out) {
  *out << row.name;
}

// A position in a text and the range expected around it.
struct AroundCase {
  const char* name;
  std::u16string text;
  Position pos;
  Position first;
  Position second;
};

// A text with its caret stops marked by '|' (0 and the end are stops too).
struct MarkedText {
  std::u16string text;
  std::vector<Position> stops;
};

inline MarkedText unmark(std::u16string_view marked) {
  MarkedText result{{}, {0}};
  for (char16_t c : marked) {
    if (c == u'|')
      result.stops.push_back(static_cast<Position>(result.text.size()));
    else
      result.text.push_back(c);
  }
  if (result.stops.back() != static_cast<Position>(result.text.size()))
    result.stops.push_back(static_cast<Position>(result.text.size()));
  return result;
}

// A caret step on a `Text`: std::u16string_view (taken by value) or Document.
template <typename Text>
using Step = Position (*)(std::conditional_t<std::is_same_v<Text, std::u16string_view>, Text, const Text&> text,
                          Position pos);

// The stops from the text's start to its end by `next`, and those from the
// end back to the start by `previous`, both in the text's order.
template <typename Text>
std::vector<Position> stops_forward(const Text& text, std::type_identity_t<Step<Text>> next) {
  std::vector<Position> stops{0};
  while (stops.back() < static_cast<Position>(text.size())) stops.push_back(next(text, stops.back()));
  return stops;
}

template <typename Text>
std::vector<Position> stops_backward(const Text& text, std::type_identity_t<Step<Text>> previous) {
  std::vector<Position> stops{static_cast<Position>(text.size())};
  while (stops.front() > 0) stops.insert(stops.begin(), previous(text, stops.front()));
  return stops;
}

}  // namespace fuli::text::test_support
