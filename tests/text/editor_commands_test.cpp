// SPDX-License-Identifier: GPL-3.0-or-later
// Each editing chord on a marked text: (text, caret, anchor, chord) to
// (text, caret, anchor), under both conventions and in both kinds of box
// where the case holds for them. Boxes of many lines wrap at 10 px, every
// character 1 px wide and CJK characters 2 px.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fuli/text/boundaries.h"
#include "fuli/text/commands.h"
#include "text_fixture.h"

namespace fuli::text {
namespace {

using testing::Box;
using testing::utf8;

// Bit flags. A case's `where` is an OR of convention bits and box bits, and a run is made for a
// convention and a box only when both of their bits are set. kQt | kMany, for example, runs only
// under Qt in a box of many lines.
enum Where : unsigned { kQt = 1, kWindows = 2, kOne = 4, kMany = 8 };
constexpr unsigned kBothConventions = kQt | kWindows;
constexpr unsigned kBothBoxes = kOne | kMany;
// All four bits, so a case marked kEverywhere runs four times: under each convention in each kind
// of box.
constexpr unsigned kEverywhere = kBothConventions | kBothBoxes;

// `before` and `after` are marked texts: '|' is the caret and '^' the anchor of a selection. In
// "a^bc|d" the anchor is at 1 and the caret at 3, so "bc" is selected with the caret at its end.
struct Case {
  const char* name;
  unsigned where;
  const char16_t* before;
  Chord chord;
  const char16_t* after;
};

// Cases for Home, End, Up, Down and the pages run only in a box of one line, where they go to the
// text's start or end, or only in a box of many lines, where they go by rows. Rows wrap at 10 px,
// so "一二三四五六七", at 2 px a character, wraps after five characters and End stops there.
const Case kCases[] = {
    {"RightCollapsesSelectionToItsEnd", kEverywhere, u"a^bc|d", {Key::Right}, u"abc|d"},
    {"RightCollapsesBackwardSelectionToItsEnd", kEverywhere, u"a|bc^d", {Key::Right}, u"abc|d"},
    {"LeftCollapsesSelectionToItsStart", kEverywhere, u"a^bc|d", {Key::Left}, u"a|bcd"},
    {"RightStepsOverACombiningMark", kEverywhere, u"|e\u0301x", {Key::Right}, u"e\u0301|x"},
    {"RightStepsOverASurrogatePair", kEverywhere, u"|\U0001F600x", {Key::Right}, u"\U0001F600|x"},
    {"LeftStepsOverACombiningMark", kEverywhere, u"e\u0301|x", {Key::Left}, u"|e\u0301x"},
    {"ShiftRightExtendsTheSelection", kEverywhere, u"a|bc", {Key::Right, kShift}, u"a^b|c"},
    {"ShiftLeftExtendsTheSelection", kEverywhere, u"ab|c", {Key::Left, kShift}, u"a|b^c"},
    {"CtrlRightStopsBeforeTheEqualsSign", kEverywhere, u"|第1年收益=:1050", {Key::Right, kControl}, u"第1年收益|=:1050"},
    {"CtrlRightPassesSeparatorsAsOneWord", kEverywhere, u"第1年收益|=:1050", {Key::Right, kControl}, u"第1年收益=:|1050"},
    {"CtrlLeftGoesToTheWordStart", kEverywhere, u"第1年收益=:1050|", {Key::Left, kControl}, u"第1年收益=:|1050"},
    {"CtrlRightTakesTheBlanksAfter", kEverywhere, u"|ab  cd", {Key::Right, kControl}, u"ab  |cd"},
    {"CtrlShiftRightSelectsAWord", kEverywhere, u"|ab cd", {Key::Right, kControl | kShift}, u"^ab |cd"},
    {"CtrlShiftLeftSelectsAWord", kEverywhere, u"ab cd|", {Key::Left, kControl | kShift}, u"ab |cd^"},
    {"CtrlBackspaceDeletesTheWordBefore", kEverywhere, u"ab cd|", {Key::Backspace, kControl}, u"ab |"},
    {"CtrlDeleteDeletesTheWordAfter", kEverywhere, u"|ab cd", {Key::Delete, kControl}, u"|cd"},
    {"CtrlBackspaceDeletesJustTheSelection", kEverywhere, u"ab ^cd|ef", {Key::Backspace, kControl}, u"ab |ef"},
    {"CtrlDeleteDeletesJustTheSelection", kEverywhere, u"ab ^cd|ef", {Key::Delete, kControl}, u"ab |ef"},
    {"BackspaceDeletesOneCodePoint", kEverywhere, u"e\u0301|", {Key::Backspace}, u"e|"},
    {"BackspaceDeletesASurrogatePair", kEverywhere, u"a\U0001F600|", {Key::Backspace}, u"a|"},
    {"ShiftBackspaceDeletesToo", kEverywhere, u"ab|", {Key::Backspace, kShift}, u"a|"},
    {"BackspaceDeletesTheSelection", kEverywhere, u"^ab|c", {Key::Backspace}, u"|c"},
    {"BackspaceAtTheStartDoesNothing", kEverywhere, u"|ab", {Key::Backspace}, u"|ab"},
    {"DeleteDeletesAWholeCluster", kEverywhere, u"|e\u0301x", {Key::Delete}, u"|x"},
    {"DeleteDeletesTheSelection", kEverywhere, u"a^bc|", {Key::Delete}, u"a|"},
    {"DeleteAtTheEndDoesNothing", kEverywhere, u"ab|", {Key::Delete}, u"ab|"},
    {"CtrlDDeletesUnderQt", kQt | kBothBoxes, u"|ab", {Key::D, kControl}, u"|b"},
    {"CtrlDDoesNothingUnderWindows", kWindows | kBothBoxes, u"|ab", {Key::D, kControl}, u"|ab"},
    {"HomeGoesToTheTextStart", kBothConventions | kOne, u"ab\ncd|ef", {Key::Home}, u"|ab\ncdef"},
    {"EndGoesToTheTextEnd", kBothConventions | kOne, u"ab|\ncd", {Key::End}, u"ab\ncd|"},
    {"ShiftEndSelectsToTheTextEnd", kBothConventions | kOne, u"ab|cd", {Key::End, kShift}, u"ab^cd|"},
    {"CtrlEGoesToTheEndUnderQt", kQt | kOne, u"ab|cd", {Key::E, kControl}, u"abcd|"},
    {"UpInABoxOfOneLineGoesToTheStart", kBothConventions | kOne, u"ab|cd", {Key::Up}, u"|abcd"},
    {"DownInABoxOfOneLineGoesToTheEnd", kBothConventions | kOne, u"ab|cd", {Key::Down}, u"abcd|"},
    {"PageDownInABoxOfOneLineGoesToTheEnd", kBothConventions | kOne, u"ab|cd", {Key::PageDown}, u"abcd|"},
    {"ShiftPageUpInABoxOfOneLineSelectsToTheStart", kBothConventions | kOne, u"ab|cd", {Key::PageUp, kShift}, u"|ab^cd"},
    {"EnterInABoxOfOneLineDoesNothing", kBothConventions | kOne, u"ab|cd", {Key::Enter}, u"ab|cd"},
    {"EnterStartsALine", kBothConventions | kMany, u"ab|cd", {Key::Enter}, u"ab\n|cd"},
    {"EnterReplacesTheSelection", kBothConventions | kMany, u"a^bc|d", {Key::Enter}, u"a\n|d"},
    {"ShiftEnterStartsALine", kBothConventions | kMany, u"ab|cd", {Key::Enter, kShift}, u"ab\n|cd"},
    {"CtrlASelectsAll", kEverywhere, u"ab|c", {Key::A, kControl}, u"^abc|"},
    {"CtrlHomeGoesToTheStart", kEverywhere, u"ab\ncd|", {Key::Home, kControl}, u"|ab\ncd"},
    {"CtrlShiftEndSelectsToTheEnd", kEverywhere, u"a|b\ncd", {Key::End, kControl | kShift}, u"a^b\ncd|"},
    {"CtrlKCutsTheRestOfAOneLineBox", kQt | kOne, u"ab|cd", {Key::K, kControl}, u"ab|"},
    {"CtrlKDeletesTheRestOfTheLine", kQt | kMany, u"ab|cd\nef", {Key::K, kControl}, u"ab|\nef"},
    {"CtrlKAtALineEndJoinsTheLines", kQt | kMany, u"ab|\nef", {Key::K, kControl}, u"ab|ef"},
    // With a selection, from the anchor to the end of the caret's line, as QPlainTextEdit.
    {"CtrlKDeletesFromTheSelectionStart", kQt | kMany, u"abc d^e|f ghi\nxy", {Key::K, kControl}, u"abc d|\nxy"},
    {"CtrlKDeletesFromTheAnchorOfABackwardSelection", kQt | kMany, u"abc d|e^f ghi\nxy", {Key::K, kControl},
     u"abc de|\nxy"},
    {"CtrlKDeletesFromTheAnchorToTheCaretsLineEnd", kQt | kMany, u"ab^c\nde|f\nxy", {Key::K, kControl}, u"ab|\nxy"},
    {"CtrlKDeletesFromTheCaretsLineEndToTheAnchor", kQt | kMany, u"ab|c\nde^f\nxy", {Key::K, kControl}, u"abc|f\nxy"},
    {"CtrlKWithTheAnchorAtTheLineEndCollapses", kQt | kMany, u"ab|c^\nxy", {Key::K, kControl}, u"abc|\nxy"},
    {"CtrlKDoesNothingUnderWindows", kWindows | kBothBoxes, u"ab|cd", {Key::K, kControl}, u"ab|cd"},
    {"ShiftDeleteCuts", kEverywhere, u"a^bc|d", {Key::Delete, kShift}, u"a|d"},
    {"CtrlXCuts", kEverywhere, u"a^bc|d", {Key::X, kControl}, u"a|d"},
    {"DeleteAtALineEndJoinsTheLines", kEverywhere, u"ab|\ncd", {Key::Delete}, u"ab|cd"},
    {"RightStepsOverALineBreak", kEverywhere, u"ab|\ncd", {Key::Right}, u"ab\n|cd"},
    // Rows of 10 px: "0123456789" wraps before "abcdef".
    {"DownGoesToTheNextRowAtTheSameX", kBothConventions | kMany, u"01|23456789abcdef", {Key::Down}, u"0123456789ab|cdef"},
    {"UpGoesToThePreviousRowAtTheSameX", kBothConventions | kMany, u"0123456789ab|cdef", {Key::Up}, u"01|23456789abcdef"},
    {"DownToAShorterRowStopsAtItsEnd", kBothConventions | kMany, u"0123456|789abc", {Key::Down}, u"0123456789abc|"},
    {"UpOnTheFirstRowGoesToTheStart", kBothConventions | kMany, u"01|23\nab", {Key::Up}, u"|0123\nab"},
    {"DownOnTheLastRowGoesToTheEnd", kBothConventions | kMany, u"01\nab|cd", {Key::Down}, u"01\nabcd|"},
    {"ShiftDownSelectsARow", kBothConventions | kMany, u"a|b\ncd", {Key::Down, kShift}, u"a^b\nc|d"},
    {"DownIntoAWrappedRowStopsBeforeItsBreak", kBothConventions | kMany, u"0123456789|\n0123456789abc", {Key::Down}, u"0123456789\n012345678|9abc"},
    {"UpFromAWrappedRowEndKeepsTheRow", kBothConventions | kMany, u"ab\n0123456789abc|", {Key::Up}, u"ab\n012|3456789abc"},
    {"DownKeepsXOnWideCharacters", kBothConventions | kMany, u"收益|率\nabcdef", {Key::Down}, u"收益率\nabcd|ef"},
    {"HomeGoesToTheRowStart", kBothConventions | kMany, u"0123456789ab|cdef", {Key::Home}, u"0123456789|abcdef"},
    {"HomeGoesToTheFirstRowStart", kBothConventions | kMany, u"ab\n01234|56789abcdef", {Key::Home}, u"ab\n|0123456789abcdef"},
    {"EndReachesTheEndOfAWrappedRow", kBothConventions | kMany, u"|0123456789abcdef", {Key::End}, u"0123456789|abcdef"},
    {"ShiftEndSelectsAWholeWrappedRow", kBothConventions | kMany, u"|0123456789abcdef", {Key::End, kShift}, u"^0123456789|abcdef"},
    {"EndStopsBeforeTheBlankAWrappedRowEndsWith", kBothConventions | kMany, u"|hello world again", {Key::End}, u"hello| world again"},
    {"EndOfTheLastRowIsTheLineEnd", kBothConventions | kMany, u"0123456789a|bcdef\nx", {Key::End}, u"0123456789abcdef|\nx"},
    {"EndOfAWrappedRowOfWideCharacters", kBothConventions | kMany, u"|一二三四五六七", {Key::End}, u"一二三四五|六七"},
};

// One case paired with one convention and one kind of box. It points into kCases, a table that
// lives as long as the test program, so the pointer stays valid through every run.
struct ChordRun {
  const Case* test;
  Convention convention;
  Lines lines;
};

// Expands each case into at most four runs, one per convention and box. kQt | kBothBoxes gives
// two, Qt with one line and Qt with many; kBothConventions | kOne gives two, one line under each
// convention.
std::vector<ChordRun> runs() {
  std::vector<ChordRun> out;
  for (const Case& test : kCases)
    for (Convention convention : {Convention::Qt, Convention::Windows})
      for (Lines lines : {Lines::One, Lines::Many}) {
        // Each pair sets exactly one convention bit and one box bit.
        const unsigned where = (convention == Convention::Qt ? kQt : kWindows) | (lines == Lines::One ? kOne : kMany);
        // Both bits must be in the case's `where`, so a case that sets no box bit, or no
        // convention bit, yields no run at all.
        if ((test.where & where) == where) out.push_back({&test, convention, lines});
      }
  return out;
}

// gtest prints this instead of the struct's bytes when a run fails.
void PrintTo(const ChordRun& run, std::ostream* out) {
  *out << run.test->name << (run.convention == Convention::Qt ? " under Qt" : " under Windows")
       << (run.lines == Lines::One ? " in a box of one line" : " in a box of many lines");
}

class EditorCommands : public ::testing::TestWithParam<ChordRun> {};

TEST_P(EditorCommands, GivesTheMarkedText) {
  const ChordRun& run = GetParam();
  Box box(run.lines);
  box.load(run.test->before);
  // A chord may map to no command under a convention. The box then stays as loaded, which is how
  // the cases whose `after` equals their `before` can pass.
  const std::optional<Command> command = command_for(run.convention, run.test->chord);
  if (command) box.editor.run(*command);
  // marked() gives UTF-8, so `after` is converted to match; the `before` text is printed with a
  // failure to show where the run started.
  EXPECT_EQ(testing::marked(box.editor), utf8(run.test->after)) << utf8(run.test->before);
}

INSTANTIATE_TEST_SUITE_P(Table, EditorCommands, ::testing::ValuesIn(runs()),
                         [](const ::testing::TestParamInfo<ChordRun>& info) {
                           // Names such as "RightStepsOverALineBreak_Qt_ManyLines". They are
                           // unique as long as case names are, since each case yields at most one
                           // run per pair.
                           return std::string(info.param.test->name) +
                                  (info.param.convention == Convention::Qt ? "_Qt" : "_Windows") +
                                  (info.param.lines == Lines::One ? "_OneLine" : "_ManyLines");
                         });

// A run longer than the window a character step reads: both kinds of box
// cross it in one word move or word deletion, as a field's Ctrl+Right goes
// over a pasted number.
TEST(EditorWordMoves, BothKindsOfBoxCrossALongRunInOneStep) {
  // Five times kStepReach, so the run is longer than one character step reads.
  const std::u16string digits(5 * kStepReach, u'7');
  for (const Lines lines : {Lines::One, Lines::Many}) {
    // Labels a failure with the kind of box being checked, since both kinds go through the same
    // steps.
    SCOPED_TRACE(lines == Lines::One ? "one line" : "many lines");
    Box box(lines);
    // The digits take positions [2, 2 + N), where N = 5 * kStepReach; the blank after them is at 2
    // + N and "y" at 3 + N.
    box.editor.set_text(u"x " + digits + u" y");
    box.editor.set_caret(2);
    // From the run's start, the word rule takes the digits and the blank after them, so the caret
    // lands at 3 + N, the start of "y".
    box.editor.run(Command::MoveNextWord);
    EXPECT_EQ(box.editor.caret(), 3 + 5 * kStepReach);
    // Back over the blank and the whole run to its start at 2, in one move.
    box.editor.run(Command::MovePreviousWord);
    EXPECT_EQ(box.editor.caret(), 2);
    // Caret at the run's end, 2 + N, just before the blank.
    box.editor.set_caret(2 + 5 * kStepReach);
    box.editor.run(Command::DeleteStartOfWord);
    // All N digits go in one deletion, leaving the blank after them and the caret after "x ".
    EXPECT_EQ(testing::marked(box.editor), "x | y");
  }
}

// A box of many lines without rows moves Down and Up by columns; a column
// inside a cluster of the other line stops at the cluster's start.
struct ColumnMove {
  // `after` is already UTF-8 here and is compared with marked() as it stands.
  const char* name;
  const char16_t* before;
  Command command;
  const char* after;
};

const ColumnMove kColumnMoves[] = {
    {"DownIntoASurrogatePair", u"a|b\n\U0001F600c", Command::MoveNextLine, "ab\n|\U0001F600c"},
    {"UpIntoASurrogatePair", u"\U0001F600c\na|b", Command::MovePreviousLine, "|\U0001F600c\nab"},
    {"PageDownIntoACombinedLetter", u"ab|c\nxe\u0301y", Command::MoveNextPage, "abc\nx|e\u0301y"},
    {"DownPastAShortLinesEnd", u"abc|\nx", Command::MoveNextLine, "abc\nx|"},
    {"DownOntoAPlainColumn", u"a|b\ncd", Command::MoveNextLine, "ab\nc|d"},
};

// Lets gtest name a failing move by its name alone.
void PrintTo(const ColumnMove& move, std::ostream* out) { *out << move.name; }

class EditorWithoutRows : public ::testing::TestWithParam<ColumnMove> {};

TEST_P(EditorWithoutRows, StopsBetweenClusters) {
  const ColumnMove& move = GetParam();
  Box box(Lines::Many);
  // With no rows, the box moves Down and Up by columns of the lines. This is set before the text
  // loads and the command runs.
  box.editor.set_rows(nullptr);
  box.load(move.before);
  box.editor.run(move.command);
  EXPECT_EQ(testing::marked(box.editor), move.after);
}

INSTANTIATE_TEST_SUITE_P(Table, EditorWithoutRows, ::testing::ValuesIn(kColumnMoves),
                         [](const ::testing::TestParamInfo<ColumnMove>& info) { return std::string(info.param.name); });

// A box of one line has no lines to stop at: CR LF is one character there.
TEST(EditorCharacterMoves, ABoxOfOneLineStepsOverCrLfAsOneCharacter) {
  Box field(Lines::One);
  // In a box of one line, "\r\n" is at [1, 3) and the caret starts at 1, before the CR.
  field.load(u"a|\r\nb");
  field.editor.run(Command::MoveNextChar);
  // One step passes the CR and the LF together, to 3, just before "b".
  EXPECT_EQ(field.editor.caret(), 3);
  field.editor.run(Command::MovePreviousChar);
  // One step back returns over both units to 1.
  EXPECT_EQ(field.editor.caret(), 1);
}

}  // namespace
}  // namespace fuli::text
