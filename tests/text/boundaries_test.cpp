// SPDX-License-Identifier: GPL-3.0-or-later
// The word rule of every box, double clicks, the items screen readers ask
// for, and what a key may type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuli/text/boundaries.h"
#include "text_cases.h"

namespace fuli::text {
namespace {

using namespace test_support;
using test_support::PrintTo;  // for the table rows of this file too

// A row of the word-stop table. `marked` is the text with a `|` at each place Ctrl+Right and
// Ctrl+Left must stop. unmark removes the marks and gives the plain text and those places.
struct WordStopCase {
  const char* name;
  std::u16string marked;
};

class WordStops : public testing::TestWithParam<WordStopCase> {};

TEST_P(WordStops, CtrlRightAndCtrlLeftStopAtTheMarks) {
  const MarkedText test = unmark(GetParam().marked);
  // Walking forward with next_word and walking back with previous_word must give the same list, so
  // both directions agree on every stop. In "abc   |def  |ghi" the marks fall at 6 and 11, the
  // blanks joining the word before them.
  EXPECT_EQ(stops_forward(std::u16string_view(test.text), next_word), test.stops);
  EXPECT_EQ(stops_backward(std::u16string_view(test.text), previous_word), test.stops);
}

// Digits and CJK ideographs form one run with letters, so "第1年收益" is a single word. Separators
// such as "=:" or a decimal point form their own run, and blanks join whatever precedes them.
INSTANTIATE_TEST_SUITE_P(
    FieldsRule, WordStops,
    testing::Values(WordStopCase{"cjk_digits_then_separators", u"第1年收益|=:|1050"},
                    WordStopCase{"blanks_go_with_the_word_before", u"abc   |def  |ghi"},
                    WordStopCase{"leading_blanks", u"  |abc"},
                    WordStopCase{"separator_run", u"a|...|b"},
                    WordStopCase{"separators_then_blanks", u"=  |x"},
                    WordStopCase{"underscore_is_a_letter", u"a_b |c"},
                    WordStopCase{"full_width_punctuation_is_a_letter", u"收益，利率 |1"},
                    WordStopCase{"ideographic_space_is_blank", u"收益\u3000|利率"},
                    WordStopCase{"no_break_space_is_blank", u"1\u00A0|000"},
                    WordStopCase{"tab_cr_lf_are_blank", u"a\t\r\n|b"},
                    WordStopCase{"decimal_point_is_a_separator", u"1050|.|00"},
                    WordStopCase{"emoji_are_letters", u"\U0001F600\U0001F44D\U0001F3FD |x"},
                    WordStopCase{"emoji_zwj_sequence", u"\U0001F468\u200D\U0001F469\u200D\U0001F467|=|1"},
                    WordStopCase{"flags", u"\U0001F1E8\U0001F1F3\U0001F1FA\U0001F1F8|."},
                    WordStopCase{"mark_on_a_separator_stays_with_it", u".\u0301|a"},
                    WordStopCase{"mark_on_a_blank_stays_with_it", u"a \u0301|b"},
                    WordStopCase{"mark_on_a_letter", u"e\u0301\u0301 |x"},
                    WordStopCase{"lone_surrogate_is_a_letter", u"x\xD800y |z"},
                    WordStopCase{"only_blanks", u"   "},
                    WordStopCase{"long_number_with_a_point", u"12345678901234567890123|.|45678901234567890123456789"},
                    WordStopCase{"long_letters_and_ideographs", u"abcdefghijklmnopqrstuvwxyz第一年收益率_ABC |x"},
                    WordStopCase{"ideographic_space_after_a_long_run", u"一二三四五六七八九十一二三四五六七八　|x"},
                    WordStopCase{"space_inside_long_runs", u"1234567890123 |4567890123456789012345"},
                    WordStopCase{"empty", u""}),
    case_name<WordStopCase>);

// In "第1年收益=:1050" the runs are [0, 5), [5, 7) and [7, 11). From inside a run each direction stops
// at that run's edge, and -4 and 99 act as 0 and 11.
TEST(WordStops, FromInsideARunGoToItsEdges) {
  const std::u16string text = u"第1年收益=:1050";
  EXPECT_EQ(next_word(text, 2), 5);
  EXPECT_EQ(previous_word(text, 2), 0);
  EXPECT_EQ(next_word(text, 6), 7);
  EXPECT_EQ(previous_word(text, 9), 7);
  EXPECT_EQ(next_word(text, -4), 5);
  EXPECT_EQ(previous_word(text, 99), 7);
}

// The caret at 3 splits the cluster "." plus U+0301 at [2, 4). Forward goes past the cluster and
// the blank to 5, and backward goes to 0 rather than to the cluster's start at 2.
TEST(WordStops, FromInsideAClusterGoPastIt) {
  const std::u16string text = u"ab.\u0301 c";  // the caret between '.' and its mark
  EXPECT_EQ(next_word(text, 3), 5);
  EXPECT_EQ(previous_word(text, 3), 0);
}

class WordAt : public testing::TestWithParam<AroundCase> {};

TEST_P(WordAt, SelectsTheRunUnderTheClick) {
  const AroundCase& test = GetParam();
  // word_at gives the [first, second) run a double click selects. At a run's end the run before
  // wins, so pos 3 in "abc " selects [0, 3), not the blank.
  EXPECT_EQ(word_at(test.text, test.pos), std::make_pair(test.first, test.second));
}

// Blanks between words are a run of their own, as [3, 6) in "abc   def" at 4 shows. A position
// inside a cluster takes the whole run, and 40 in "ab cd" is clamped to the end, giving [3, 5).
INSTANTIATE_TEST_SUITE_P(
    Cases, WordAt,
    testing::Values(AroundCase{"word_not_blank_after_it", u"abc ", 3, 0, 3},
                    AroundCase{"word_inside", u"abc def", 1, 0, 3},
                    AroundCase{"word_at_its_start", u"abc def", 4, 4, 7},
                    AroundCase{"blanks_between_words", u"abc   def", 4, 3, 6},
                    AroundCase{"word_at_the_end", u"abc", 3, 0, 3},
                    AroundCase{"empty_text", u"", 0, 0, 0},
                    AroundCase{"cjk_word", u"第1年收益=:1050", 2, 0, 5},
                    AroundCase{"separator_run", u"第1年收益=:1050", 5, 5, 7},
                    AroundCase{"digits_after_separators", u"第1年收益=:1050", 7, 7, 11},
                    AroundCase{"separators_not_blank_after_them", u"x=  y", 2, 1, 2},
                    AroundCase{"leading_blanks", u"  abc", 0, 0, 2},
                    AroundCase{"inside_a_cluster", u"e\u0301e f", 1, 0, 3},
                    AroundCase{"emoji_word", u"a\U0001F600b c", 1, 0, 4},
                    AroundCase{"past_the_end", u"ab cd", 40, 3, 5}),
    case_name<AroundCase>);

// A row for item_around: the unit asked for and the [first, second) item expected around `pos`, in
// UTF-16 units.
struct ItemCase {
  const char* name;
  std::u16string text;
  Position pos;
  TextUnit unit;
  Position first;
  Position second;
};

class ItemAround : public testing::TestWithParam<ItemCase> {};

TEST_P(ItemAround, FindsTheItemHoldingThePosition) {
  const ItemCase& test = GetParam();
  EXPECT_EQ(item_around(test.text, test.pos, test.unit), std::make_pair(test.first, test.second));
}

// Short aliases keep each table row on one line.
constexpr auto kCharacter = TextUnit::Character;
constexpr auto kWord = TextUnit::Word;
constexpr auto kSentence = TextUnit::Sentence;
constexpr auto kParagraph = TextUnit::Paragraph;
// The sentences are [0, 19), [19, 34), [34, 39) and [39, 42). Each keeps its trailing blanks, the
// point in "3.5" at 9 ends nothing, and the line break at 38 closes "Why?".
const std::u16string kSentences = u"It grew 3.5 times. Then it fell!  Why?\nNo.";
// Full-width stops: [0, 4) ends at "。", [4, 10) takes "！？" and the blank at 9, and "完" is [10,
// 11).
const std::u16string kChineseSentences = u"第一年。第二年！？ 完";

// A character is a whole cluster, surrogate pair, flag pair or CR LF. Unlike word_at, item_around
// makes the blank at 3 in "abc def" its own word [3, 4). A paragraph keeps its line break ([0, 3)
// for "ab\n"), and an empty line is just its break. At the end of the text every unit gives an
// empty item there, such as [2, 2).
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemAround,
    testing::Values(ItemCase{"character_letter_with_mark", u"e\u0301x", 0, kCharacter, 0, 2},
                    ItemCase{"character_inside_a_cluster", u"e\u0301x", 1, kCharacter, 0, 2},
                    ItemCase{"character_surrogate_pair", u"\U0001F600x", 1, kCharacter, 0, 2},
                    ItemCase{"character_flag", u"\U0001F1E8\U0001F1F3\U0001F1FA\U0001F1F8", 4, kCharacter, 4, 8},
                    ItemCase{"character_cr_lf", u"\r\nx", 0, kCharacter, 0, 2},
                    ItemCase{"character_at_the_end", u"ab", 2, kCharacter, 2, 2},
                    ItemCase{"word_letters", u"abc def", 1, kWord, 0, 3},
                    ItemCase{"word_blank_after_a_word", u"abc def", 3, kWord, 3, 4},
                    ItemCase{"word_separators", u"第1年收益=:1050", 6, kWord, 5, 7},
                    ItemCase{"word_at_the_end", u"abc", 3, kWord, 3, 3},
                    ItemCase{"sentence_first_with_its_blank", kSentences, 0, kSentence, 0, 19},
                    ItemCase{"sentence_decimal_point_inside", kSentences, 9, kSentence, 0, 19},
                    ItemCase{"sentence_second_with_its_blanks", kSentences, 19, kSentence, 19, 34},
                    ItemCase{"sentence_on_its_blanks", kSentences, 33, kSentence, 19, 34},
                    ItemCase{"sentence_ends_at_a_line_break", kSentences, 35, kSentence, 34, 39},
                    ItemCase{"sentence_last_of_the_window", kSentences, 40, kSentence, 39, 42},
                    ItemCase{"sentence_full_width_stop", kChineseSentences, 1, kSentence, 0, 4},
                    ItemCase{"sentence_full_width_stops_and_blank", kChineseSentences, 5, kSentence, 4, 10},
                    ItemCase{"sentence_after_full_width_stops", kChineseSentences, 10, kSentence, 10, 11},
                    ItemCase{"sentence_at_the_end", kSentences, 42, kSentence, 42, 42},
                    ItemCase{"paragraph_first_line", u"ab\ncd", 1, kParagraph, 0, 3},
                    ItemCase{"paragraph_on_its_line_break", u"ab\ncd", 2, kParagraph, 0, 3},
                    ItemCase{"paragraph_last_line", u"ab\ncd", 3, kParagraph, 3, 5},
                    ItemCase{"paragraph_empty_line", u"ab\n\ncd", 3, kParagraph, 3, 4},
                    ItemCase{"paragraph_at_the_end", u"ab\ncd", 5, kParagraph, 5, 5}),
    case_name<ItemCase>);

// A row of is_typeable: the text a key or input method delivers and whether it may be inserted.
struct TypeableCase {
  const char* name;
  std::u16string text;
  bool typeable;
};

class Typeable : public testing::TestWithParam<TypeableCase> {};

TEST_P(Typeable, OnlyControlCharactersAreRefused) {
  // The refused rows are empty text and any text holding a C0 control, DEL or a C1 control, even
  // after letters as in "ab\x01". Joiners, marks, private use and a lone high surrogate pass.
  EXPECT_EQ(is_typeable(GetParam().text), GetParam().typeable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Typeable,
    testing::Values(TypeableCase{"letter", u"a", true}, TypeableCase{"cjk", u"第", true},
                    TypeableCase{"space", u" ", true}, TypeableCase{"no_break_space", u"\u00A0", true},
                    TypeableCase{"private_use", u"\uE000", true}, TypeableCase{"zero_width_joiner", u"\u200D", true},
                    TypeableCase{"combining_mark", u"\u0301", true},
                    TypeableCase{"emoji", u"\U0001F468\u200D\U0001F469", true},
                    TypeableCase{"half_of_a_pair_as_windows_sends_it", u"\xD83D", true},
                    TypeableCase{"input_method_text", u"收益率", true}, TypeableCase{"empty", u"", false},
                    TypeableCase{"nul", std::u16string(1, u'\0'), false}, TypeableCase{"tab", u"\t", false},
                    TypeableCase{"carriage_return", u"\r", false}, TypeableCase{"escape", u"\x1B", false},
                    TypeableCase{"delete", u"\x7F", false}, TypeableCase{"c1_next_line", u"\x85", false},
                    TypeableCase{"c1_last", u"\x9F", false}, TypeableCase{"control_after_text", u"ab\x01", false}),
    case_name<TypeableCase>);

}  // namespace
}  // namespace fuli::text
