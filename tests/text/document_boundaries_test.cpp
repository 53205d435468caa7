// SPDX-License-Identifier: GPL-3.0-or-later
// Caret stops in a document: the word rule and grapheme clusters within a
// line, a line break as a stop of its own, and the bounded window a step
// looks at in a very long line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuli/text/boundaries.h"
#include "fuli/text/document.h"
#include "text_cases.h"

namespace fuli::text {
namespace {

using namespace test_support;
using test_support::PrintTo;  // for the table rows of this file too

Document document_of(std::u16string_view text) {
  Document document;
  document.set(text);
  return document;
}

// A document with its stops marked by '|' (0 and the end are stops too).
struct MarkedStopsCase {
  const char* name;
  Step<Document> next;
  Step<Document> previous;
  std::u16string marked;
};

class DocumentStops : public testing::TestWithParam<MarkedStopsCase> {};

TEST_P(DocumentStops, StopAtTheMarksBothWays) {
  const MarkedText test = unmark(GetParam().marked);
  const Document document = document_of(test.text);
  EXPECT_EQ(stops_forward(document, GetParam().next), test.stops);
  EXPECT_EQ(stops_backward(document, GetParam().previous), test.stops);
}

const Step<Document> kNextWord = next_word;
const Step<Document> kPreviousWord = previous_word;
const Step<Document> kNextGrapheme = next_grapheme;
const Step<Document> kPreviousGrapheme = previous_grapheme;

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentStops,
    testing::Values(
        MarkedStopsCase{"words_and_line_breaks", kNextWord, kPreviousWord, u"ab |cd|\n|ef |gh"},
        MarkedStopsCase{"empty_lines", kNextWord, kPreviousWord, u"ab|\n|\n|cd"},
        MarkedStopsCase{"blanks_before_a_line_break", kNextWord, kPreviousWord, u"ab  |\n|cd"},
        MarkedStopsCase{"starts_with_a_line_break", kNextWord, kPreviousWord, u"\n|ab"},
        MarkedStopsCase{"cjk_digits_separators", kNextWord, kPreviousWord, u"第1年收益|=:|1050|\n|第2年"},
        MarkedStopsCase{"graphemes_and_line_breaks", kNextGrapheme, kPreviousGrapheme,
                        u"e\u0301|\n|\U0001F600|x|\n"}),
    case_name<MarkedStopsCase>);

TEST(DocumentStops, AVeryLongRunIsCrossedInBoundedSteps) {
  const Document document = document_of(std::u16string(10'000, u'7') + u" x");
  const std::vector<Position> forward = stops_forward(document, kNextWord);
  ASSERT_GE(forward.size(), 3u);
  for (std::size_t i = 1; i < forward.size(); ++i) EXPECT_LE(forward[i] - forward[i - 1], 1000);
  EXPECT_EQ(forward[forward.size() - 2], 10'001);
  EXPECT_EQ(previous_word(document, 10'001), 9'001);
}

class DocumentWordAt : public testing::TestWithParam<AroundCase> {};

TEST_P(DocumentWordAt, SelectsTheRunWithinTheLine) {
  const AroundCase& test = GetParam();
  EXPECT_EQ(word_at(document_of(test.text), test.pos), std::make_pair(test.first, test.second));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentWordAt,
    testing::Values(AroundCase{"word_on_the_second_line", u"ab cd\nef", 7, 6, 8},
                    AroundCase{"word_before_the_line_break", u"ab cd\nef", 5, 3, 5},
                    AroundCase{"word_at_a_line_start", u"ab cd\nef", 6, 6, 8},
                    AroundCase{"empty_line", u"a\n\nb", 2, 2, 2},
                    AroundCase{"separators", u"x\n第1年收益=:1050", 7, 7, 9},
                    AroundCase{"past_the_end", u"ab\ncd", 50, 3, 5}),
    case_name<AroundCase>);

}  // namespace
}  // namespace fuli::text
