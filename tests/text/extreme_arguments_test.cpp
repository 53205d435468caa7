// SPDX-License-Identifier: GPL-3.0-or-later
// Ranges and counts at the far ends of Position clamp as the headers say,
// where adding a range's ends would overflow.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "fuli/text/block_sums.h"
#include "fuli/text/commands.h"
#include "fuli/text/document.h"
#include "text_fixture.h"

namespace fuli::text {
namespace {

// The largest Position, given as a length, end or position, so that adding it to a range's start
// would overflow unless the code clamps.
constexpr Position kMost = std::numeric_limits<Position>::max();
// The smallest Position, a start far before the text; kLeast + kMost is -1, so a range running
// from kLeast for kMost units ends before the text's first unit.
constexpr Position kLeast = std::numeric_limits<Position>::min();

// One named action on a Document holding "abc", and the text that action must give back.
struct DocumentCase {
  const char* name;
  std::function<std::u16string(Document&)> run;
  const char16_t* expected;
};

// Each case runs on "abc". The second argument of copy, replace and erase is a length, so copy(1,
// kMost) must stop at the end and give "bc". Starting at kLeast for kMost units must take nothing,
// which leaves "abc" after the erase.
const DocumentCase kDocumentCases[] = {
    {"CopyToTheFarthestEnd", [](Document& d) { return d.copy(1, kMost); }, u"bc"},
    {"ViewToTheFarthestEnd", [](Document& d) { return std::u16string(d.view(1, kMost)); }, u"bc"},
    {"CopyFromTheLeastStart", [](Document& d) { return d.copy(kLeast, kMost); }, u""},
    {"CopyFromTheLeastStartOfTheLeastLength", [](Document& d) { return d.copy(kLeast, kLeast); }, u""},
    {"CopyFromTheFarthestStart", [](Document& d) { return d.copy(kMost, kMost); }, u""},
    {"ReplaceToTheFarthestEnd", [](Document& d) { d.replace(1, kMost, u"x"); return d.text(); }, u"ax"},
    {"EraseFromTheLeastStart", [](Document& d) { d.erase(kLeast, kMost); return d.text(); }, u"abc"},
    {"InsertAtTheFarthestPosition", [](Document& d) { d.insert(kMost, u"!"); return d.text(); }, u"abc!"},
};

// Prints only the case's name, so a failing case shows its name rather than the bytes of a struct
// that holds a std::function.
void PrintTo(const DocumentCase& c, std::ostream* out) { *out << c.name; }

class DocumentAtExtremes : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(DocumentAtExtremes, ClampsTheRange) {
  Document text;
  text.set(u"abc");
  // Both sides are turned to UTF-8 before the comparison.
  EXPECT_EQ(testing::utf8(GetParam().run(text)), testing::utf8(GetParam().expected));
}

// Each test is named after its case, so every name in the table must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, DocumentAtExtremes, ::testing::ValuesIn(kDocumentCases),
                         [](const ::testing::TestParamInfo<DocumentCase>& info) { return std::string(info.param.name); });

// After assign(3, 5) erasing from index 1 for kMost leaves one entry of 5. Erasing from kLeast for
// kMost then ends before index 0 and removes nothing.
TEST(BlockSumsAtExtremes, EraseToTheFarthestEndTakesTheRest) {
  BlockSums sums;
  sums.assign(3, 5);
  sums.erase(1, kMost);
  EXPECT_EQ(sums.size(), 1);
  EXPECT_EQ(sums.total(), 5);
  sums.erase(kLeast, kMost);
  EXPECT_EQ(sums.size(), 1);
}

// `rows` false makes the editor page without a Rows object; `expected` is the caret after the
// command.
struct PageCase {
  const char* name;
  Lines lines;
  bool rows;
  Command command;
  Position expected;
};

// In "ab\nc|d\nef" the caret is at 4 and the text is 8 units long, so a page of kMost rows must
// stop at 8 going down and at 0 going up.
const PageCase kPageCases[] = {
    {"NextPageWithRowsGoesToTheEnd", Lines::Many, true, Command::MoveNextPage, 8},
    {"PreviousPageWithRowsGoesToTheStart", Lines::Many, true, Command::MovePreviousPage, 0},
    {"NextPageWithoutRowsGoesToTheEnd", Lines::Many, false, Command::MoveNextPage, 8},
    {"PreviousPageWithoutRowsGoesToTheStart", Lines::Many, false, Command::MovePreviousPage, 0},
};

void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

class PageOfTheMostRows : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageOfTheMostRows, StopsAtTheTextsEnd) {
  const PageCase& page = GetParam();
  testing::Box box(page.lines);
  // Takes the editor's Rows away, so paging must reach the same ends by another path.
  if (!page.rows) box.editor.set_rows(nullptr);
  box.load(u"ab\nc|d\nef");
  // A page this tall would overflow if a row count were added to it unchecked.
  box.editor.set_page_rows(kMost);
  box.editor.run(page.command);
  EXPECT_EQ(box.editor.caret(), page.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, PageOfTheMostRows, ::testing::ValuesIn(kPageCases),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// With the caret at 2 in "abcd", the pair (0, kMost) must replace "cd". A first value of kMost
// must put "x" after the last unit, and (kLeast, kMost) must replace the whole text.
TEST(InputCommitAtExtremes, AReplacementToTheFarthestEndTakesTheRest) {
  testing::Box box(Lines::One);
  box.load(u"ab|cd");
  box.editor.commit_input(u"x", 0, kMost);
  EXPECT_EQ(testing::marked(box.editor), "abx|");
  box.load(u"ab|cd");
  box.editor.commit_input(u"x", kMost, 1);
  EXPECT_EQ(testing::marked(box.editor), "abcdx|");
  box.load(u"ab|cd");
  box.editor.commit_input(u"x", kLeast, kMost);
  EXPECT_EQ(testing::marked(box.editor), "x|");
}

}  // namespace
}  // namespace fuli::text
