// SPDX-License-Identifier: GPL-3.0-or-later
// The text around an offset for screen readers, by unit, in both kinds of
// box; rows of 10 px in a box of many lines, every character 1 px wide.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "fuli/text/accessible_text.h"
#include "text_fixture.h"

namespace fuli::text {

// GoogleTest calls PrintTo when an EXPECT_EQ on spans fails, so a wrong answer reads as the
// half-open range "[3, 4)".
void PrintTo(const TextSpan& span, std::ostream* out) { *out << "[" << span.start << ", " << span.end << ")"; }

namespace {

using testing::Box;

// One query and its answer. Offsets count UTF-16 units of `text`. The value-initialised span `{}`
// is the answer where no item exists, unlike `{2, 2}`, which is an empty item at the end.
struct Query {
  // Also used as the test's name, so it must be unique in the table and hold only letters, digits
  // and underscores.
  const char* name;
  Lines lines;
  const char16_t* text;
  Position offset;
  AccessibleUnit unit;
  Relative which;
  TextSpan span;
};

// Prints only the row's name, so GoogleTest's parameter line in a failure stays short.
void PrintTo(const Query& query, std::ostream* out) { *out << query.name; }

// Offsets: "0123456789" is 0 to 9, "abc" 10 to 12, the break 13, "second " 14 to 20 and "line" 21
// to 24. Ten 1 px characters fill a 10 px row, so "abc" wraps to a second row [10, 13).
constexpr const char16_t* kLines = u"0123456789abc\nsecond line";  // rows: 0123456789 / abc / second / line

const Query kQueries[] = {
    {"CharacterAt", Lines::Many, kLines, 3, AccessibleUnit::Character, Relative::At, {3, 4}},
    {"CharacterBefore", Lines::Many, kLines, 3, AccessibleUnit::Character, Relative::Before, {2, 3}},
    {"CharacterAfter", Lines::Many, kLines, 3, AccessibleUnit::Character, Relative::After, {4, 5}},
    {"ALineBreakIsACharacter", Lines::Many, kLines, 13, AccessibleUnit::Character, Relative::At, {13, 14}},
    {"ACharacterIsAWholeCluster", Lines::One, u"ae\u0301b", 1, AccessibleUnit::Character, Relative::At, {1, 3}},
    {"NoCharacterBeforeTheFirst", Lines::One, u"ab", 0, AccessibleUnit::Character, Relative::Before, {}},
    {"NoCharacterAfterTheLast", Lines::One, u"ab", 1, AccessibleUnit::Character, Relative::After, {}},
    {"NothingAtTheEnd", Lines::One, u"ab", 2, AccessibleUnit::Character, Relative::At, {2, 2}},
    {"TheLastCharacterBeforeTheEnd", Lines::One, u"ab", 2, AccessibleUnit::Character, Relative::Before, {1, 2}},
    {"OffsetOutsideTheText", Lines::One, u"ab", 3, AccessibleUnit::Character, Relative::At, {}},
    {"NegativeOffset", Lines::Many, u"ab", -1, AccessibleUnit::Word, Relative::At, {}},
    {"WordAt", Lines::Many, kLines, 16, AccessibleUnit::Word, Relative::At, {14, 20}},
    {"WordAfter", Lines::Many, kLines, 16, AccessibleUnit::Word, Relative::After, {20, 21}},
    {"WordInABoxOfOneLine", Lines::One, u"ab cd", 4, AccessibleUnit::Word, Relative::At, {3, 5}},
    {"RowIsTheLineOfABoxOfManyLines", Lines::Many, kLines, 11, AccessibleUnit::Line, Relative::At, {10, 13}},
    {"RowBefore", Lines::Many, kLines, 11, AccessibleUnit::Line, Relative::Before, {0, 10}},
    {"RowAfterSkipsTheLineBreak", Lines::Many, kLines, 11, AccessibleUnit::Line, Relative::After, {14, 21}},
    {"NoRowAfterTheLast", Lines::Many, kLines, 22, AccessibleUnit::Line, Relative::After, {}},
    {"ParagraphIsALineOfTheText", Lines::Many, kLines, 3, AccessibleUnit::Paragraph, Relative::At, {0, 13}},
    {"ParagraphAfter", Lines::Many, kLines, 3, AccessibleUnit::Paragraph, Relative::After, {14, 25}},
    {"ParagraphBefore", Lines::Many, kLines, 20, AccessibleUnit::Paragraph, Relative::Before, {0, 13}},
    {"LineOfABoxOfOneLineIsTheWholeText", Lines::One, u"abc\ndef", 5, AccessibleUnit::Line, Relative::At, {0, 7}},
    {"NoLineBeforeInABoxOfOneLine", Lines::One, u"abc\ndef", 5, AccessibleUnit::Line, Relative::Before, {}},
    {"NoParagraphAfterInABoxOfOneLine", Lines::One, u"abc\ndef", 1, AccessibleUnit::Paragraph, Relative::After, {}},
};

class AccessibleText : public ::testing::TestWithParam<Query> {};

TEST_P(AccessibleText, FindsTheItem) {
  const Query& query = GetParam();
  // A fresh box per row, of the row's kind, so no text or layout carries over between rows.
  Box box(query.lines);
  box.editor.set_text(query.text);
  EXPECT_EQ(accessible_item(box.editor, query.offset, query.unit, query.which), query.span);
}

// Each row is named by its `name` field, so a single row can be run alone.
INSTANTIATE_TEST_SUITE_P(Table, AccessibleText, ::testing::ValuesIn(kQueries),
                         [](const ::testing::TestParamInfo<Query>& info) { return std::string(info.param.name); });

// A word of ten million letters: the answer comes from the bounded window
// around the offset, not from the whole word.
TEST(AccessibleTextReach, LooksAtMostItsReachAroundTheOffset) {
  Box box(Lines::One);
  // Ten million equal letters make one word as long as the whole text.
  box.editor.set_text(std::u16string(10'000'000, u'a'));
  const TextSpan word = accessible_item(box.editor, 5'000'000, AccessibleUnit::Word, Relative::At);
  // The word may be cut at kAccessibleReach on either side of the offset, but it must still hold
  // the offset: start <= 5'000'000 < end.
  EXPECT_GE(word.start, 5'000'000 - kAccessibleReach);
  EXPECT_LE(word.end, 5'000'000 + kAccessibleReach);
  EXPECT_LE(word.start, 5'000'000);
  EXPECT_GT(word.end, 5'000'000);
}

}  // namespace
}  // namespace fuli::text
