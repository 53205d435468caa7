// SPDX-License-Identifier: GPL-3.0-or-later
// The room a document keeps ahead of its text: a run of appends whose
// length it was told takes the whole run without its buffer growing again,
// and a large append leaves room for the edits after it.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "fuli/text/document.h"

namespace fuli::text {
namespace {

// Lines "line 000000\n" on, `count` of them numbered from `first`.
std::u16string numbered_lines(Position first, Position count) {
  std::u16string text;
  for (Position i = first; i < first + count; ++i) {
    const std::string number = std::to_string(1'000'000 + i).substr(1);
    text += u"line ";
    text.append(number.begin(), number.end());
    text += u'\n';
  }
  return text;
}

TEST(TextDocumentRoom, ExpectedLinesTakeTheWholeRunWithoutGrowing) {
  constexpr Position kBatch = 1'000;
  constexpr Position kBatches = 200;
  Document text;
  text.append(numbered_lines(0, kBatch));
  text.expect_lines(kBatch * kBatches);
  const Position capacity = text.capacity();
  for (Position batch = 1; batch < kBatches; ++batch) text.append(numbered_lines(batch * kBatch, kBatch));
  EXPECT_EQ(text.capacity(), capacity);
  EXPECT_EQ(text.line_count(), kBatch * kBatches + 1);
  // Room is left to edit too: a paste of a thousand lines at the top takes
  // it (what it leaves at the end is given back) without growing the buffer.
  text.insert(0, numbered_lines(0, kBatch));
  EXPECT_LE(text.capacity(), capacity);
  EXPECT_EQ(text.copy(text.line_start(kBatch * (kBatches + 1) - 1), 11), u"line 199999");
}

struct NoJudgementCase {
  const char* name;
  std::u16string_view text;
  Position total_lines;
};

void PrintTo(const NoJudgementCase& c, std::ostream* out) { *out << c.name; }

class TextDocumentNoJudgement : public testing::TestWithParam<NoJudgementCase> {};

// Without a whole line to judge from, or told of no more lines than it
// has, the document keeps its room as it is.
TEST_P(TextDocumentNoJudgement, LeavesTheRoomAsItIs) {
  Document text;
  text.set(GetParam().text);
  const Position capacity = text.capacity();
  text.expect_lines(GetParam().total_lines);
  EXPECT_EQ(text.capacity(), capacity);
  EXPECT_EQ(text.text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextDocumentNoJudgement,
    testing::Values(NoJudgementCase{"empty_text", u"", 1'000'000},
                    NoJudgementCase{"one_open_line", u"line 000000", 1'000'000},
                    NoJudgementCase{"as_many_lines_as_it_has", u"a\nb\nc\n", 3},
                    NoJudgementCase{"fewer_lines_than_it_has", u"a\nb\nc\n", 1},
                    NoJudgementCase{"a_negative_count", u"a\nb\n", -5}),
    [](const testing::TestParamInfo<NoJudgementCase>& info) { return std::string(info.param.name); });

// Told of more lines than any buffer can hold, the document keeps its text
// and grows step by step as before.
TEST(TextDocumentRoom, AnExpectationBeyondAnyBufferIsOnlyAJudgement) {
  Document text;
  text.set(u"line 000000\n");
  const Position capacity = text.capacity();
  text.expect_lines(std::numeric_limits<Position>::max());
  EXPECT_EQ(text.capacity(), capacity);
  text.append(u"line 000001\n");
  EXPECT_EQ(text.line_count(), 3);
}

// The buffer a large append brings has room for editing near the top
// without growing again: growing would move every later character to a
// larger buffer (what room the edit leaves at the end is given back).
TEST(TextDocumentRoom, ALargeAppendBringsRoomToEdit) {
  Document text;
  text.append(numbered_lines(0, 100'000));
  const Position capacity = text.capacity();
  EXPECT_GE(capacity - text.size(), text.size() / 8);
  text.insert(text.line_start(10), numbered_lines(0, 1'000));
  EXPECT_LE(text.capacity(), capacity);
}

}  // namespace
}  // namespace fuli::text
