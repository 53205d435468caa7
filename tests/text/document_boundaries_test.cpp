// SPDX-License-Identifier: GPL-3.0-or-later
// Caret stops in a document: the word rule and grapheme clusters within a
// line, a line break as a stop of its own, and a very long run of one kind
// taken whole.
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

// A number of 3,000 digits in a line of a results pane: one word to move
// over, to delete and to double-click, from anywhere in it.
TEST(DocumentStops, AVeryLongRunIsOneWord) {
  const Document document = document_of(u"ab\n" + std::u16string(3'000, u'7') + u" tail\ncd");
  EXPECT_EQ(stops_forward(document, kNextWord), (std::vector<Position>{0, 2, 3, 3'004, 3'008, 3'009, 3'011}));
  EXPECT_EQ(stops_backward(document, kPreviousWord), (std::vector<Position>{0, 2, 3, 3'004, 3'008, 3'009, 3'011}));
  EXPECT_EQ(word_at(document, 3), std::make_pair(Position{3}, Position{3'003}));
  EXPECT_EQ(word_at(document, 1'503), std::make_pair(Position{3}, Position{3'003}));
  EXPECT_EQ(word_at(document, 3'003), std::make_pair(Position{3}, Position{3'003}));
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
