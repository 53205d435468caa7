// SPDX-License-Identifier: GPL-3.0-or-later
// Input methods' commits and pre-edits, and edits from outside the caret.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "text_fixture.h"

namespace fuli::text {
namespace {

using testing::Box;
using testing::marked;
using testing::utf8;

// Qt's widgets give the same text for each (QLineEdit, QPlainTextEdit), and
// the same caret unless `after_many_lines` says where QPlainTextEdit's is:
// it stays on its characters when the range lies away from it.
struct Commit {
  // replacement_start counts from the caret, or from the start of a selection the commit removes;
  // after_many_lines left null means QPlainTextEdit's caret matches after.
  const char* name;
  const char16_t* before;
  const char16_t* text;
  Position replacement_start;
  Position replacement_length;
  const char16_t* after;
  const char16_t* after_many_lines = nullptr;
};

void PrintTo(const Commit& commit, std::ostream* out) { *out << commit.name; }

// In "ReplacementAwayBeforeTheCaret", start -3 with length 1 from caret 4 replaces "b" with "X". A
// field's caret goes after the "X", giving "aX|cdef", while a pane's stays before "ef", giving
// "aXcd|ef". In "ReplacementCountsFromTheStartOfARemovedSelection", removing "cd" leaves the caret
// at 2, so -2 and 2 replace "ab".
const Commit kCommits[] = {
    {"PlainCommitGoesAtTheCaret", u"ab|c", u"中", 0, 0, u"ab中|c"},
    {"PlainCommitReplacesTheSelection", u"a^bc|d", u"中", 0, 0, u"a中|d"},
    {"ReplacementStartWithLengthZeroIsHonoured", u"abc\nde|f", u"X", -1, 0, u"abc\ndX|ef", u"abc\ndXe|f"},
    {"ReplacementBeforeTheCaret", u"abcd|ef", u"XY", -1, 1, u"abcXY|ef"},
    {"ReplacementAfterTheCaret", u"abcd|ef", u"XY", 1, 1, u"abcdeXY|", u"abcd|eXY"},
    {"ReplacementAwayBeforeTheCaret", u"abcd|ef", u"X", -3, 1, u"aX|cdef", u"aXcd|ef"},
    {"ReplacementCountsFromTheStartOfARemovedSelection", u"ab^cd|ef", u"中", -2, 2, u"中|ef"},
    {"BackwardSelectionIsRemovedTheSameWay", u"ab|cd^ef", u"中", -2, 2, u"中|ef"},
    {"ReplacementAfterARemovedSelection", u"ab^cd|ef", u"X", 1, 1, u"abeX|", u"ab|eX"},
    {"EmptyCommitDeletesBeforeTheCaret", u"abcd|ef", u"", -1, 1, u"abc|ef"},
    {"EmptyCommitDeletesAfterTheCaret", u"abcd|ef", u"", 1, 1, u"abcd|e"},
    {"EmptyCommitOverASelection", u"ab^cd|ef", u"", -1, 1, u"a|ef"},
    {"ReplacementPastTheEndIsClamped", u"abc|", u"X", 5, 2, u"abcX|"},
    {"ReplacementBeforeTheStartIsClamped", u"a|bc", u"X", -5, 1, u"X|bc"},
    {"NothingToCommitChangesNothing", u"a^bc|d", u"", 0, 0, u"a^bc|d"},
};

// Each commit runs once in a box of one line and once in a box of many lines.
class CommitInput : public ::testing::TestWithParam<std::tuple<Commit, Lines>> {};

TEST_P(CommitInput, ReplacesAsQtDoesInOneUndoStep) {
  const auto& [commit, lines] = GetParam();
  Box box(lines);
  box.load(commit.before);
  box.editor.commit_input(commit.text, commit.replacement_start, commit.replacement_length);
  // Only a box of many lines with an after_many_lines entry expects its own caret.
  const bool own_caret = lines == Lines::Many && commit.after_many_lines;
  EXPECT_EQ(marked(box.editor), utf8(own_caret ? commit.after_many_lines : commit.after));
  box.editor.run(Command::Undo);
  EXPECT_EQ(marked(box.editor), utf8(commit.before));
  box.editor.run(Command::Redo);
  // After Redo only the text is compared, with the marks stripped by parse_marked; the caret is
  // not checked.
  EXPECT_EQ(box.editor.document().text(), testing::parse_marked(commit.after).text);
}

INSTANTIATE_TEST_SUITE_P(Table, CommitInput,
                         ::testing::Combine(::testing::ValuesIn(kCommits), ::testing::Values(Lines::One, Lines::Many)),
                         [](const ::testing::TestParamInfo<std::tuple<Commit, Lines>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Lines::One ? "_OneLine" : "_ManyLines");
                         });

// start and end are absolute positions of the replaced range; the caret is not used to place it.
// The default landing is BeforeNewText.
struct Elsewhere {
  const char* name;
  const char16_t* before;
  Position start;
  Position end;
  const char16_t* text;
  const char16_t* after;
  Editor::Landing landing = Editor::Landing::BeforeNewText;
};

constexpr Editor::Landing kAfter = Editor::Landing::AfterNewText;

void PrintTo(const Elsewhere& edit, std::ostream* out) { *out << edit.name; }

// "RemovingAroundTheCaretPutsItAtTheStart" replaces 1 to 4 of "abc|de" with "X". The caret at 3
// lay inside the removed range, so it goes to 1, before the "X": "a|Xe". With kAfter it goes after
// the new text: "aX|e".
const Elsewhere kElsewhere[] = {
    {"AfterTheCaretLeavesIt", u"ab|cd", 3, 4, u"XY", u"ab|cXY"},
    {"BeforeTheCaretShiftsIt", u"ab|cd", 0, 1, u"XY", u"XYb|cd"},
    {"BeforeASelectionShiftsBothEnds", u"a^bc|d", 0, 0, u"X", u"Xa^bc|d"},
    {"AtTheCaretLeavesItBefore", u"ab|cd", 2, 2, u"X", u"ab|Xcd"},
    {"RemovingTheSelectedCharactersLeavesTheCaretAtTheStart", u"a^bc|d", 1, 3, u"", u"a|d"},
    {"RemovingAroundTheCaretPutsItAtTheStart", u"abc|de", 1, 4, u"X", u"a|Xe"},
    {"BetweenAnchorAndCaretMovesOnlyTheCaret", u"a^bcd|e", 2, 3, u"XYZ", u"a^bXYZd|e"},
    {"OutsideTheTextIsClamped", u"ab|", 5, 9, u"X", u"ab|X"},
    // The fields' landing: a caret at the change's start or on characters
    // it removed goes after the new text; the others as above.
    {"FieldAtTheCaretPutsItAfter", u"ab|cd", 2, 2, u"X", u"abX|cd", kAfter},
    {"FieldStartingAtTheCaretPutsItAfter", u"ab|cd", 2, 3, u"XY", u"abXY|d", kAfter},
    {"FieldRemovingAroundTheCaretPutsItAfter", u"abc|de", 1, 4, u"X", u"aX|e", kAfter},
    {"FieldRemovingTheSelectedCharactersLeavesTheCaretAtTheStart", u"a^bc|d", 1, 3, u"", u"a|d", kAfter},
    {"FieldBeforeASelectionShiftsBothEnds", u"abc^de|f", 0, 1, u"", u"bc^de|f", kAfter},
    {"FieldAfterTheCaretLeavesIt", u"ab|cd", 3, 4, u"XY", u"ab|cXY", kAfter},
};

class ReplaceElsewhere : public ::testing::TestWithParam<Elsewhere> {};

// One Undo restores both the text and the caret and anchor that were there before the edit.
TEST_P(ReplaceElsewhere, KeepsTheCaretOnItsCharacters) {
  const Elsewhere& edit = GetParam();
  Box box(Lines::Many);
  box.load(edit.before);
  box.editor.replace_elsewhere(edit.start, edit.end, edit.text, edit.landing);
  EXPECT_EQ(marked(box.editor), utf8(edit.after));
  box.editor.run(Command::Undo);
  EXPECT_EQ(marked(box.editor), utf8(edit.before));
}

INSTANTIATE_TEST_SUITE_P(Table, ReplaceElsewhere, ::testing::ValuesIn(kElsewhere),
                         [](const ::testing::TestParamInfo<Elsewhere>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fuli::text
