// SPDX-License-Identifier: GPL-3.0-or-later
// Rows against a measure of known widths (every character 1 px, CJK 2 px):
// where lines wrap, the fixed count of long lines, the counts kept through
// edits, places for the scroll bar, and x positions in a row.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "fuli/text/document.h"
#include "fuli/text/rows.h"
#include "text_fixture.h"

namespace fuli::text {
namespace {

using testing::FakeMeasure;
using testing::utf8;

// The rows of the whole text, each row's text followed by '/'; each line
// ends with '#'.
std::string shown_rows(Rows& rows, const Document& text) {
  // Each row's text is copied by start and length, which is why the end is turned into a length.
  std::u16string out;
  for (Position line = 0; line < text.line_count(); ++line) {
    for (Position row = 0; row < rows.row_count(line); ++row) {
      const Rows::Range range = rows.row(line, row);
      out += text.copy(range.start, range.end - range.start);
      out += u'/';
    }
    // Turns the line's last '/' into '#'. This relies on every line, even an empty one, having at
    // least one row.
    out.back() = u'#';
  }
  return utf8(out);
}

// `width` is the row width in FakeMeasure's pixels, and `rows` is the expected shown_rows string.
struct Wrapping {
  const char* name;
  const char16_t* text;
  double width;
  const char* rows;
};

void PrintTo(const Wrapping& wrapping, std::ostream* out) { *out << wrapping.name; }

// In "hello world again" at width 10, "hello " takes 6 px and its blank hangs at the row's end.
// "world" would not fit after it, so it starts the next row. In BreaksAroundWideCharacters at
// width 6, "第1年" fills 5 px and "收" would make 7.
const Wrapping kWrappings[] = {
    {"ShortLineIsOneRow", u"abc", 10, "abc#"},
    {"EmptyLineIsOneRow", u"", 10, "#"},
    {"EachLineWrapsAlone", u"ab\n\ncd", 10, "ab##cd#"},
    {"WrapsAfterBlanksThatHang", u"hello world again", 10, "hello /world /again#"},
    {"ManyBlanksHangTogether", u"ab      cd", 4, "ab      /cd#"},
    {"AWordWiderThanARowBreaksAnywhere", u"abcdefghijkl", 5, "abcde/fghij/kl#"},
    {"AWordWiderThanARowStartsItsOwnRow", u"ab cdefghij", 5, "ab /cdefg/hij#"},
    {"ARowThatFitsExactlyDoesNotWrap", u"abcde", 5, "abcde#"},
    {"BreaksAroundWideCharacters", u"第1年收益=:1050", 6, "第1年/收益/=:1050#"},
    {"WideCharactersFillRows", u"一二三四五六七", 10, "一二三四五/六七#"},
    {"NoBreakBeforeClosingPunctuation", u"中文，好", 4, "中/文，/好#"},
    {"NoBreakBeforeAsciiClosingPunctuation", u"中文,中", 4, "中/文,/中#"},
    {"NoBreakAfterOpeningPunctuation", u"a（中", 4, "a/（中#"},
    {"LatinAfterWideBreaksBetween", u"中abc", 4, "中/abc#"},
    {"ARowHoldsAtLeastOneCluster", u"中文", 1, "中/文#"},
    {"ClustersStayWhole", u"e\u0301e\u0301e\u0301", 2, "e\u0301/e\u0301/e\u0301#"},
    {"SurrogatePairsStayWhole", u"\U0001F600\U0001F600", 3, "\U0001F600/\U0001F600#"},
    {"LeadingBlanksHang", u"   abcdefgh", 5, "   /abcde/fgh#"},
};

class RowsWrapping : public ::testing::TestWithParam<Wrapping> {};

TEST_P(RowsWrapping, CutsTheLinesIntoRows) {
  const Wrapping& wrapping = GetParam();
  Document text;
  text.set(wrapping.text);
  FakeMeasure measure;
  Rows rows(text, measure);
  rows.set_width(wrapping.width);
  EXPECT_EQ(shown_rows(rows, text), wrapping.rows);
}

INSTANTIATE_TEST_SUITE_P(Table, RowsWrapping, ::testing::ValuesIn(kWrappings),
                         [](const ::testing::TestParamInfo<Wrapping>& info) { return std::string(info.param.name); });

// A text and its rows at a width.
struct TextRows : ::testing::Test {
  // Rows is built from text and measure, which are declared before it and so are built first.
  TextRows() : rows(text, measure) {}
  // The whole text is replaced and rows told of it through text_set before the width is set.
  void load(std::u16string_view content, double width) {
    text.set(content);
    rows.text_set();
    rows.set_width(width);
  }
  Document text;
  FakeMeasure measure;
  Rows rows;
};

using LongLine = TextRows;
using RowCounts = TextRows;
using RowsPositions = TextRows;

// At 1 px a unit and width 100, a line of kLongLineLength units is cut into rows of exactly 100.
// So row 99 starts at 9900 and ends at the line's end.
TEST_F(LongLine, WrapsAtTheWidthOverTheWidestAdvance) {
  load(std::u16string(std::size_t(kLongLineLength), u'a'), 100);
  EXPECT_TRUE(rows.wraps_at_fixed_count(0));
  EXPECT_EQ(rows.row_count(0), 100);
  EXPECT_EQ(rows.row(0, 0).end, 100);
  EXPECT_EQ(rows.row(0, 99).start, 9900);
  EXPECT_EQ(rows.row(0, 99).end, kLongLineLength);
}

// One 2 px character makes the line's widest advance 2, so every row holds 50 units: row 1 starts
// at 50 and the count doubles to 200.
TEST_F(LongLine, OneWideCharacterHalvesEveryRow) {
  std::u16string line(std::size_t(kLongLineLength), u'1');
  line[5000] = u'中';
  load(line, 100);
  EXPECT_EQ(rows.row_count(0), 200);
  EXPECT_EQ(rows.row(0, 1).start, 50);
}

// One unit shorter, the line is wrapped at its breaks instead, which here also gives 100 rows.
TEST_F(LongLine, AShorterLineWrapsByBreaks) {
  load(std::u16string(std::size_t(kLongLineLength - 1), u'a'), 100);
  EXPECT_FALSE(rows.wraps_at_fixed_count(0));
  EXPECT_EQ(rows.row_count(0), 100);
}

// The pair sits at 49 and 50. A row cut after 50 units would end between its halves, so row 0 ends
// at 51 and still holds the low half at 50.
TEST_F(LongLine, ARowNeverStartsInsideASurrogatePair) {
  std::u16string line(std::size_t(kLongLineLength), u'a');
  line.replace(49, 2, u"\U0001F600");  // 2 px wide: 50 characters a row
  load(line, 100);
  EXPECT_EQ(rows.row(0, 0).end, 51);
  EXPECT_EQ(rows.row(0, 1).start, 51);
  EXPECT_EQ(rows.place_of(50).row, 0);
  EXPECT_EQ(rows.place_of(51).row, 1);
}

// Its low half would start a row alone; the last row must end at the line's end and hold at least
// one unit.
TEST_F(LongLine, NoEmptyRowWhenThePairsSecondHalfEndsTheLine) {
  std::u16string line(std::size_t(kLongLineLength - 1), u'a');
  line += u"\U0001F600";  // its second half would start the last row
  load(line, 100);
  const Position count = rows.row_count(0);
  EXPECT_EQ(count, 200);
  EXPECT_EQ(rows.row(0, count - 1).end, Position(line.size()));
  EXPECT_LT(rows.row(0, count - 1).start, rows.row(0, count - 1).end);
}

// Typing 中 makes the widest advance 2 and the line one unit longer, so the 50-unit rows add up to
// 201.
TEST_F(LongLine, AWiderCharacterTypedShortensTheRows) {
  load(std::u16string(std::size_t(kLongLineLength), u'a'), 100);
  EXPECT_EQ(rows.row_count(0), 100);
  rows.changed(text.insert(10, u"中"));
  EXPECT_EQ(rows.row_count(0), 201);
}

// A long line's rows after an edit, as the editor tells them and as a
// caller that only reports the change does, against a fresh layout.
struct LongLineEdit {
  const char* name;
  std::u16string line;
  Position at;
  Position removed;
  std::u16string inserted;
};

void PrintTo(const LongLineEdit& edit, std::ostream* out) { *out << edit.name; }

// A line of `count` narrow units with one 中 at `at`.
std::u16string with_wide_at(Position count, Position at) {
  std::u16string line(std::size_t(count), u'a');
  line[std::size_t(at)] = u'中';
  return line;
}

// Each edit changes the widest advance or the cut around a pair, and so changes how many units a
// fixed-count row holds.
const LongLineEdit kLongLineEdits[] = {
    {"TheOnlyWideCharacterDeleted", with_wide_at(12'000, 5), 5, 1, u""},
    {"TheOnlyWideCharacterReplacedByANarrowOne", with_wide_at(12'000, 11'999), 11'999, 1, u"b"},
    {"OneOfTwoWideCharactersDeleted", with_wide_at(12'000, 5).replace(7, 1, u"中"), 5, 1, u""},
    {"TheWholeWideLineReplacedByANarrowOne", std::u16string(12'000, u'中'), 0, 12'000,
     std::u16string(12'000, u'b')},
    {"APairsFirstHalfDeleted", std::u16string(12'000, u'a').replace(5, 2, u"\U0001F600"), 5, 1, u""},
    {"ANarrowCharacterDeletedBesideAWideOne", with_wide_at(12'000, 5), 6, 1, u""},
    {"AWideCharacterTyped", std::u16string(12'000, u'a'), 9, 0, u"中"},
};

class LongLineEdits : public ::testing::TestWithParam<LongLineEdit> {};

// The editor's replace takes an end rather than a length, so the end is at + removed. Its rows
// must match a fresh Rows laid out on the same document.
TEST_P(LongLineEdits, RowsThroughTheEditorAsAFreshLayout) {
  const LongLineEdit& edit = GetParam();
  testing::Box box(Lines::Many, 10);
  box.editor.set_text(edit.line);
  EXPECT_GT(box.rows.row_count(0), 0);
  box.editor.replace(edit.at, edit.at + edit.removed, edit.inserted);
  Rows fresh(box.editor.document(), box.measure);
  fresh.set_width(10);
  EXPECT_EQ(box.rows.row_count(0), fresh.row_count(0));
}

// The same edits, this time with only changed() called and no changing() before the edit.
TEST_P(LongLineEdits, RowsAfterAReportedChangeAsAFreshLayout) {
  const LongLineEdit& edit = GetParam();
  Document text;
  FakeMeasure measure;
  Rows rows(text, measure);
  text.set(edit.line);
  rows.text_set();
  rows.set_width(10);
  EXPECT_GT(rows.row_count(0), 0);
  rows.changed(text.replace(edit.at, edit.removed, edit.inserted));
  Rows fresh(text, measure);
  fresh.set_width(10);
  EXPECT_EQ(rows.row_count(0), fresh.row_count(0));
}

INSTANTIATE_TEST_SUITE_P(Table, LongLineEdits, ::testing::ValuesIn(kLongLineEdits),
                         [](const ::testing::TestParamInfo<LongLineEdit>& info) { return std::string(info.param.name); });

// At width 10 the one 中 gives 5 units a row, so 12000 units make 2400 rows. Once it is erased,
// 11999 units at 10 a row make 1200 rows.
TEST_F(LongLine, DeletingTheWideCharacterDoublesTheCharactersARow) {
  load(with_wide_at(12'000, 5), 10);
  EXPECT_EQ(rows.row_count(0), 2'400);
  rows.changing(5, 1);
  rows.changed(text.erase(5, 1));
  EXPECT_EQ(rows.row_count(0), 1'200);
}

// Narrower than two of the widest characters, a row still never stays empty
// beside a pair.
TEST_F(LongLine, NoEmptyRowBesideAPairInRowsNarrowerThanTwoCharacters) {
  // The pair is 2 px and the rows only 1 px wide. The rows of these 10001 units must follow on
  // from each other with no gap, and none may be empty.
  load(std::u16string(9'998, u'_') + u"\U0001F600x", 1);
  const Position count = rows.row_count(0);
  Position end = 0;
  for (Position r = 0; r < count; ++r) {
    const Rows::Range range = rows.row(0, r);
    EXPECT_EQ(range.start, end) << "row " << r;
    EXPECT_LT(range.start, range.end) << "row " << r;
    end = range.end;
  }
  EXPECT_EQ(end, 10'001);
}

// The counts kept through edits against a fresh layout of the whole text.
TEST(RowCountsThroughEdits, FollowRandomEditsAsAWholeRelayoutWould) {
  // A fixed seed repeats the same 3000 edits on every run.
  std::mt19937 random(20240611);
  const std::u16string pieces[] = {u"ab", u"word ", u"  ", u"\n", u"第1年收益=:1050", u"中文，", u"x", u"\n\n",
                                   u"longerwordthanarow", u"\U0001F600", u"e\u0301"};
  Document text;
  FakeMeasure measure;
  Rows rows(text, measure);
  rows.set_width(12);
  for (int edit = 0; edit < 3000; ++edit) {
    // Both bounds are inclusive, so an insert may land at the very end.
    const Position at = std::uniform_int_distribution<Position>(0, text.size())(random);
    // Kinds 0 to 5 insert, six of ten; the rest erase.
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    Change change;
    if (kind < 6) {
      std::u16string inserted;
      const int count = std::uniform_int_distribution<int>(1, 6)(random);
      for (int i = 0; i < count; ++i)
        inserted += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
      change = text.insert(at, inserted);
    } else {
      // The length is at most 40 and never runs past the end of the text; it may be 0.
      const Position length = std::uniform_int_distribution<Position>(0, std::min<Position>(40, text.size() - at))(random);
      change = text.erase(at, length);
    }
    // Only the change is reported; the fresh Rows below lays out the text from scratch to compare
    // with.
    rows.changed(change);
    Rows fresh(text, measure);
    fresh.set_width(12);
    // The edited lines at once, and a line elsewhere, as painting would lay them out.
    for (Position l = change.first_line; l <= change.first_line + change.lines_added; ++l)
      ASSERT_EQ(rows.row_count(l), fresh.row_count(l)) << "edited line " << l << " after edit " << edit;
    // A random line checks that counts away from the edit stayed right.
    const Position line = std::uniform_int_distribution<Position>(0, text.line_count() - 1)(random);
    ASSERT_EQ(rows.row_count(line), fresh.row_count(line)) << "line " << line << " after edit " << edit;
    // Every 60th edit all counts and totals are compared too.
    if (edit % 60 != 59) continue;
    for (Position l = 0; l < text.line_count(); ++l) {
      ASSERT_EQ(rows.row_count(l), fresh.row_count(l)) << "line " << l << " after edit " << edit;
    }
    ASSERT_EQ(rows.total_rows(), fresh.total_rows()) << "after edit " << edit;
    // rows_before is checked at every seventh line to keep the check short.
    for (Position l = 0; l < text.line_count(); l += 7) ASSERT_EQ(rows.rows_before(l), fresh.rows_before(l));
  }
}

TEST_F(RowCounts, ALineNotLaidOutCountsOne) {
  load(u"abcdefghij\nabcdefghij\nabcdefghij", 5);
  EXPECT_EQ(rows.total_rows(), 3);
  rows.row_count(1);
  EXPECT_EQ(rows.total_rows(), 4);
  EXPECT_EQ(rows.rows_before(2), 3);
}

// Inserting "x\n" at 0 gives the lines "x", "abcdefghij", "abcdefghij".
TEST_F(RowCounts, AnEditElsewhereKeepsALaidOutLinesCount) {
  load(u"abcdefghij\nabcdefghij", 5);
  rows.row_count(1);
  rows.changed(text.insert(0, u"x\n"));
  EXPECT_EQ(rows.total_rows(), 4);  // "x", the edited line not laid out, and the kept two rows
  EXPECT_EQ(rows.rows_before(2), 2);
}

// After the new width every line counts 1 again until it is laid out, and then the line takes 5
// rows of 2 units.
TEST_F(RowCounts, ANewWidthForgetsTheCounts) {
  load(u"abcdefghij", 5);
  EXPECT_EQ(rows.row_count(0), 2);
  rows.set_width(2);
  EXPECT_EQ(rows.total_rows(), 1);
  EXPECT_EQ(rows.row_count(0), 5);
}

// Every line is laid out here, so each count is the real one.
struct Scrolling : TextRows {
  Scrolling() {
    load(u"0123456789abcdefghij\nab\n0123456789abc", 10);  // 2 rows, 1 row, 2 rows
    for (Position line = 0; line < text.line_count(); ++line) rows.row_count(line);
  }
};

// Rows are counted over all lines, and a row past the last gives the last row's place.
TEST_F(Scrolling, CountsAndFindsRows) {
  EXPECT_EQ(rows.total_rows(), 5);
  EXPECT_EQ(rows.rows_before(2), 3);
  EXPECT_EQ(rows.place_of_row(0), (Rows::Place{0, 0}));
  EXPECT_EQ(rows.place_of_row(1), (Rows::Place{0, 1}));
  EXPECT_EQ(rows.place_of_row(2), (Rows::Place{1, 0}));
  EXPECT_EQ(rows.place_of_row(4), (Rows::Place{2, 1}));
  EXPECT_EQ(rows.place_of_row(99), (Rows::Place{2, 1}));
}

// A step crosses lines and stops at the first or last row instead of running past them.
TEST_F(Scrolling, StepsStopAtTheFirstAndLastRow) {
  EXPECT_EQ(rows.step({0, 1}, 2), (Rows::Place{2, 0}));
  EXPECT_EQ(rows.step({0, 1}, 10), (Rows::Place{2, 1}));
  EXPECT_EQ(rows.step({2, 0}, -2), (Rows::Place{0, 1}));
  EXPECT_EQ(rows.step({2, 0}, -10), (Rows::Place{0, 0}));
}

TEST_F(Scrolling, APositionAtARowsEndBelongsToTheNextRow) {
  EXPECT_EQ(rows.place_of(10), (Rows::Place{0, 1}));
  EXPECT_EQ(rows.place_of(20), (Rows::Place{0, 1}));
  EXPECT_EQ(rows.place_of(21), (Rows::Place{1, 0}));
}

TEST_F(Scrolling, XOfAPositionIsTheWidthBeforeItInItsRow) {
  EXPECT_EQ(rows.x_of(3), 3);
  EXPECT_EQ(rows.x_of(13), 3);
  EXPECT_EQ(rows.x_of(10), 0);
}

// The nearest boundary wins: 3.4 rounds to 13 and 3.6 to 14. Any x before the row gives its start,
// and any x after it gives its end.
TEST_F(Scrolling, ThePositionNearestAnX) {
  EXPECT_EQ(rows.position_in_row({0, 1}, 3.4), 13);
  EXPECT_EQ(rows.position_in_row({0, 1}, 3.6), 14);
  EXPECT_EQ(rows.position_in_row({0, 1}, -5), 10);
  EXPECT_EQ(rows.position_in_row({0, 1}, 50), 20);
  // A row that wraps on stops before its end, shown as the next row's start.
  EXPECT_EQ(rows.position_in_row({0, 0}, 50), 9);
  EXPECT_EQ(rows.position_in_row({1, 0}, 50), 23);
}

// The boundaries fall at x 0, 2, 4 and 6, for positions 0, 1, 3 and 5. So 2.9 is nearest 2 and
// gives 1, 3.1 gives 3, and 5.5 gives 5.
TEST_F(RowsPositions, StopOnlyAtClusterBoundaries) {
  load(u"中e\u0301\U0001F600", 100);
  EXPECT_EQ(rows.position_in_row({0, 0}, 1.2), 1);   // after 中, 2 px
  EXPECT_EQ(rows.position_in_row({0, 0}, 2.9), 1);   // e and its mark are 2 px
  EXPECT_EQ(rows.position_in_row({0, 0}, 3.1), 3);
  EXPECT_EQ(rows.position_in_row({0, 0}, 5.5), 5);
  EXPECT_EQ(rows.x_of(5), 6);
}

}  // namespace
}  // namespace fuli::text
