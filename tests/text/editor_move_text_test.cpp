// SPDX-License-Identifier: GPL-3.0-or-later
// Moving a stretch of text (a drag and drop within a box), as one undo step
// that leaves the moved text selected at its new place, in both kinds of box.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "text_fixture.h"

namespace fuli::text {
namespace {

using testing::Box;
using testing::marked;
using testing::utf8;

struct Move {
  const char* name;
  const char16_t* before;
  Position start;
  Position end;
  Position to;
  const char16_t* after;
};

void PrintTo(const Move& move, std::ostream* out) { *out << move.name; }

const Move kMoves[] = {
    {"ForwardPastTheTextBetween", u"one ^two| three", 4, 7, 13, u"one  three^two|"},
    {"BackwardToTheStart", u"one ^two| three", 4, 7, 0, u"^two|one  three"},
    {"ForwardWithinAWord", u"a^bc|defg", 1, 3, 5, u"ade^bc|fg"},
    {"AcrossALineBreak", u"^ab|\ncd", 0, 2, 5, u"\ncd^ab|"},
    {"ACluster", u"x^e\u0301|yz", 1, 3, 5, u"xyz^e\u0301|"},
    {"ToItsOwnStartMovesNothing", u"a^bc|d", 1, 3, 1, u"a^bc|d"},
    {"IntoItselfMovesNothing", u"a^bc|d", 1, 3, 2, u"a^bc|d"},
    {"ToItsOwnEndMovesNothing", u"a^bc|d", 1, 3, 3, u"a^bc|d"},
    {"PastTheEndGoesToTheEnd", u"^ab|cd", 0, 2, 99, u"cd^ab|"},
};

class MoveText : public ::testing::TestWithParam<std::tuple<Move, Lines>> {};

TEST_P(MoveText, SelectsTheMovedTextAndUndoesInOneStep) {
  const auto& [move, lines] = GetParam();
  Box box(lines);
  box.load(move.before);
  box.editor.move_text(move.start, move.end, move.to);
  EXPECT_EQ(marked(box.editor), utf8(move.after));
  if (std::u16string_view(move.before) == std::u16string_view(move.after)) {
    EXPECT_FALSE(box.editor.history().can_undo());
    return;
  }
  box.editor.run(Command::Undo);
  EXPECT_EQ(marked(box.editor), utf8(move.before));
  EXPECT_FALSE(box.editor.history().can_undo());
  box.editor.run(Command::Redo);
  EXPECT_EQ(box.editor.document().text(), testing::parse_marked(move.after).text);
}

INSTANTIATE_TEST_SUITE_P(Table, MoveText,
                         ::testing::Combine(::testing::ValuesIn(kMoves), ::testing::Values(Lines::One, Lines::Many)),
                         [](const ::testing::TestParamInfo<std::tuple<Move, Lines>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Lines::One ? "_OneLine" : "_ManyLines");
                         });

// Typing just before a move does not join the moved text's step.
TEST(MoveText, IsAStepOfItsOwnAfterTyping) {
  Box box(Lines::One);
  box.load(u"ab|");
  box.editor.type(u"c");
  box.editor.set_caret(1, 0);
  box.editor.move_text(0, 1, 3);
  EXPECT_EQ(marked(box.editor), "bc^a|");
  box.editor.run(Command::Undo);
  EXPECT_EQ(marked(box.editor), "^a|bc");
  box.editor.run(Command::Undo);
  EXPECT_EQ(marked(box.editor), "ab|");
}

// The rows of a box of many lines follow the move.
TEST(MoveText, TheRowsFollow) {
  Box box(Lines::Many);
  box.load(u"^ab|\ncd\nef");
  box.editor.move_text(0, 3, 9);
  EXPECT_EQ(box.editor.document().line_count(), 3);
  EXPECT_EQ(box.rows.total_rows(), 3);
  EXPECT_EQ(marked(box.editor), "cd\nef^ab\n|");
}

}  // namespace
}  // namespace fuli::text
