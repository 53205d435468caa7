// SPDX-License-Identifier: GPL-3.0-or-later
// The editor in steps: undo steps, moves that keep the wanted x, pages;
// its clipboard commands, its program edits and what its listener hears.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fuli/text/commands.h"
#include "text_fixture.h"

namespace fuli::text {
namespace {

using testing::Box;
using testing::marked;

// Looks up the command bound to the chord under the given convention and runs it; ASSERT_TRUE
// stops the test here when no command is bound, so a chord missing from a convention fails the
// test instead of silently doing nothing.
void press(Box& box, Convention convention, Chord chord) {
  const std::optional<Command> command = command_for(convention, chord);
  ASSERT_TRUE(command.has_value());
  box.editor.run(*command);
}

// One step of a scenario: a key's text typed, a command run, an input
// method's commit at the caret, or a composition begun.
struct Step {
  // The kind picks the branch in take: Type and Commit read text, Run reads command, Compose reads
  // neither.
  enum Kind { Type, Run, Commit, Compose } kind;
  std::u16string_view text;
  // take reads command only for Run steps, so this default matters to no other kind.
  Command command = Command::Undo;
};
Step typed(std::u16string_view text) { return {Step::Type, text}; }
Step run(Command command) { return {Step::Run, {}, command}; }
// Through take this becomes commit_input(text, 0, 0): no replacement range, so the text goes at
// the caret, replacing any selection.
Step committed(std::u16string_view text) { return {Step::Commit, text}; }
Step composed() { return {Step::Compose, {}}; }

// Feeds one step to the editor; a commit always passes replacement start 0 and length 0.
void take(Editor& editor, const Step& step) {
  switch (step.kind) {
    case Step::Type: editor.type(step.text); break;
    case Step::Run: editor.run(step.command); break;
    case Step::Commit: editor.commit_input(step.text, 0, 0); break;
    case Step::Compose: editor.begin_composition(); break;
  }
}

// In before and after, '|' marks the caret and '^' the anchor, so "a^bc|d" has "bc" selected;
// clipboard is what Paste finds, empty unless a scenario sets it.
struct Scenario {
  const char* name;
  Lines lines;
  const char16_t* before;
  std::vector<Step> steps;
  const char16_t* after;
  const char16_t* clipboard = u"";
};

// Lets gtest print a failing scenario by its name rather than as raw bytes.
void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

const Step kUndo = run(Command::Undo);
const Step kRedo = run(Command::Redo);
const Step kBackspace = run(Command::DeletePreviousChar);
const Step kDelete = run(Command::DeleteNextChar);

// Each row is traced in order. In "AMoveEndsTheTypingStep", typing a and b then moving left leaves
// "a|b", then "acd|b" after typing; Undo removes only "cd", giving "a|b". In
// "PageDownGoesAPageOfRows", with two rows to a page, the caret moves from the row of "a" to the
// start of "c".
const Scenario kScenarios[] = {
    {"CharactersTypedInARowAreOneStep", Lines::One, u"x|", {typed(u"a"), typed(u"b"), typed(u"c"), kUndo}, u"x|"},
    {"RedoTypesThemAgain", Lines::One, u"x|", {typed(u"a"), typed(u"b"), kUndo, kRedo}, u"xab|"},
    {"AMoveEndsTheTypingStep", Lines::Many, u"|",
     {typed(u"a"), typed(u"b"), run(Command::MovePreviousChar), typed(u"c"), typed(u"d"), kUndo}, u"a|b"},
    {"EachTypingStepUndoesAlone", Lines::Many, u"|",
     {typed(u"a"), typed(u"b"), run(Command::MovePreviousChar), typed(u"c"), kUndo, kUndo}, u"|"},
    {"BackspacesInARowAreOneStep", Lines::Many, u"abcd|", {kBackspace, kBackspace, kBackspace, kUndo}, u"abcd|"},
    {"DeletesInARowAreOneStep", Lines::One, u"|abcd", {kDelete, kDelete, kDelete, kUndo}, u"|abcd"},
    {"ABackspaceAfterDeletesIsAStepOfItsOwn", Lines::One, u"ab|cd", {kDelete, kBackspace, kUndo}, u"ab|d"},
    {"LineBreaksTypedJoinTheTyping", Lines::Many, u"|", {typed(u"a"), run(Command::InsertLineBreak), typed(u"b"), kUndo}, u"|"},
    {"UndoBringsBackTheSelectionTypingReplaced", Lines::One, u"a^bc|d", {typed(u"X"), typed(u"Y"), kUndo}, u"a^bc|d"},
    {"ANewEditDropsTheRedoSteps", Lines::One, u"|", {typed(u"a"), typed(u"b"), kUndo, typed(u"c"), kRedo}, u"c|"},
    {"UndoOfACutBringsBackTheSelection", Lines::Many, u"a^bc|d", {run(Command::Cut), kUndo}, u"a^bc|d"},
    {"APasteIsAStepOfItsOwn", Lines::One, u"|", {typed(u"a"), run(Command::Paste), typed(u"c"), kUndo}, u"aXY|", u"XY"},
    {"APasteJoinsNoTypingBefore", Lines::One, u"|", {typed(u"a"), run(Command::Paste), kUndo}, u"a|", u"XY"},
    {"ACommitJoinsNoTyping", Lines::One, u"|", {typed(u"a"), committed(u"中"), typed(u"c"), kUndo, kUndo}, u"a|"},
    {"ACompositionDeletesTheSelection", Lines::Many, u"a^bc|d", {composed()}, u"a|d"},
    {"ACompositionsDeletionUndoesAlone", Lines::Many, u"a^bc|d", {composed(), committed(u"中"), kUndo}, u"a|d"},
    {"ACompositionAndItsCommitUndoToo", Lines::Many, u"a^bc|d", {composed(), committed(u"中"), kUndo, kUndo}, u"a^bc|d"},
    {"ACompositionWithoutASelectionChangesNothing", Lines::One, u"ab|", {composed(), kUndo}, u"ab|"},
    {"DownKeepsTheWantedXPastAShortLine", Lines::Many, u"abcdef|gh\nab\nabcdefgh",
     {run(Command::MoveNextLine), run(Command::MoveNextLine)}, u"abcdefgh\nab\nabcdef|gh"},
    {"UpKeepsTheWantedXToo", Lines::Many, u"abcdefgh\nab\nabcdef|gh",
     {run(Command::MovePreviousLine), run(Command::MovePreviousLine)}, u"abcdef|gh\nab\nabcdefgh"},
    {"AnotherMoveForgetsTheWantedX", Lines::Many, u"abcdef|gh\nab\nabcdefgh",
     {run(Command::MoveNextLine), run(Command::MovePreviousChar), run(Command::MoveNextLine)}, u"abcdefgh\nab\na|bcdefgh"},
    {"PageDownGoesAPageOfRows", Lines::Many, u"|a\nb\nc\nd\ne", {run(Command::MoveNextPage)}, u"a\nb\n|c\nd\ne"},
    {"PageDownOnTheLastPageGoesToTheEnd", Lines::Many, u"a\nb\nc\n|d\ne", {run(Command::MoveNextPage)}, u"a\nb\nc\nd\ne|"},
    {"PageUpOnTheFirstPageGoesToTheStart", Lines::Many, u"a\n|b\nc", {run(Command::MovePreviousPage)}, u"|a\nb\nc"},
    {"ShiftPageUpSelectsAPage", Lines::Many, u"a\nb\nc\n|d", {run(Command::SelectPreviousPage)}, u"a\n|b\nc\n^d"},
};

class EditorScenarios : public ::testing::TestWithParam<Scenario> {};

TEST_P(EditorScenarios, EndsWithTheMarkedText) {
  const Scenario& scenario = GetParam();
  Box box(scenario.lines);
  // Two rows to a page, set before loading, so the page scenarios move a known distance: from "c"
  // on the last page, PageDown goes to the end instead.
  box.editor.set_page_rows(2);
  box.load(scenario.before);
  // Set after load, so only the Paste scenarios see anything but an empty clipboard.
  box.clipboard.text = scenario.clipboard;
  for (const Step& step : scenario.steps) take(box.editor, step);
  // marked writes the caret and anchor back into the text as '|' and '^', in UTF-8, so after must
  // be converted to compare.
  EXPECT_EQ(marked(box.editor), testing::utf8(scenario.after));
}

// The generator names each case after its scenario, so names must be unique and usable as test
// names.
INSTANTIATE_TEST_SUITE_P(Table, EditorScenarios, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// Ctrl+Z undoes under both conventions; redo is Ctrl+Shift+Z under Qt and Ctrl+Y under Windows.
// The single type call of "ab" is one step, so one undo empties the box.
TEST(EditorChords, RedoChordsOfEachConvention) {
  for (Convention convention : {Convention::Qt, Convention::Windows}) {
    Box box(Lines::Many);
    box.load(u"|");
    box.editor.type(u"ab");
    press(box, convention, {Key::Z, kControl});
    EXPECT_EQ(marked(box.editor), "|");
    press(box, convention, convention == Convention::Qt ? Chord{Key::Z, kControl | kShift} : Chord{Key::Y, kControl});
    EXPECT_EQ(marked(box.editor), "ab|");
  }
}

// Under the Windows convention, Alt+Backspace is bound to undo, so the typed "ab" is taken back.
TEST(EditorChords, AltBackspaceUndoesUnderWindows) {
  Box box(Lines::One);
  box.load(u"|");
  box.editor.type(u"ab");
  press(box, Convention::Windows, {Key::Backspace, kAlt});
  EXPECT_EQ(marked(box.editor), "|");
}

// append, append_written and set_text each leave nothing to undo, even when typing came just
// before them.
TEST(EditorHistoryState, ProgramEditsClearTheHistory) {
  Box box(Lines::Many);
  box.load(u"|");
  box.editor.type(u"ab");
  box.editor.append(u"\ncd");
  EXPECT_FALSE(box.editor.history().can_undo());
  EXPECT_EQ(marked(box.editor), "ab\ncd|");
  box.editor.type(u"e");
  // Room for 3 units is offered, but the writer returns 2, so only "\nf" is appended; the third
  // unit is never written.
  box.editor.append_written(3, [](char16_t* out) {
    out[0] = u'\n';
    out[1] = u'f';
    return Position(2);
  });
  EXPECT_FALSE(box.editor.history().can_undo());
  EXPECT_EQ(marked(box.editor), "ab\ncde\nf|");
  // Lines "ab", "cde" and "f" give three rows, so the rows follow an append_written too.
  EXPECT_EQ(box.rows.total_rows(), 3);
  box.editor.type(u"e");
  box.editor.set_text(u"new");
  EXPECT_FALSE(box.editor.history().can_undo());
}

// A box of one line puts the caret after the new text, a box of many lines before it.
TEST(EditorProgramEdits, ANewTextPutsTheCaretWhereQtsWidgetsPutIt) {
  Box field(Lines::One);
  field.editor.set_text(u"abc");
  EXPECT_EQ(marked(field.editor), "abc|");
  Box pane(Lines::Many);
  pane.editor.set_text(u"abc");
  EXPECT_EQ(marked(pane.editor), "|abc");
}

// Without rows a box of many lines goes by lines, keeping the column.
TEST(EditorWithoutRows, GoesByLines) {
  // An Editor made without a Box has no rows, so line moves go by lines and columns.
  Editor editor(Lines::Many);
  editor.set_text(u"abcdef\nab\nabcdef");
  // Column 4 of "abcdef", the first line, which spans 0 to 6.
  editor.set_caret(4);
  editor.run(Command::MoveNextLine);
  // Line "ab" starts at 7, so column 4 is clamped to its end: 7 + 2 = 9.
  EXPECT_EQ(editor.caret(), 9);
  editor.run(Command::MoveNextLine);
  // Line three starts at 10, and the wanted column 4 survives the short line: 10 + 4 = 14.
  EXPECT_EQ(editor.caret(), 14);
  editor.run(Command::MoveEndOfLine);
  // The end of "abcdef" on line three is 10 + 6 = 16; MoveStartOfLine then gives 10.
  EXPECT_EQ(editor.caret(), 16);
  editor.run(Command::MoveStartOfLine);
  EXPECT_EQ(editor.caret(), 10);
}

// The control characters U+0001 and U+007F, and "\n", are dropped; the emoji is a surrogate pair,
// and the caret lands after both of its units.
TEST(EditorTyping, ControlCharactersAreNotTyped) {
  Box box(Lines::Many);
  box.load(u"a|b");
  box.editor.type(u"\x01");
  box.editor.type(u"\n");
  box.editor.type(u"\x7F");
  EXPECT_EQ(marked(box.editor), "a|b");
  box.editor.type(u"\U0001F600");
  EXPECT_EQ(marked(box.editor), "a\U0001F600|b");
}

// Copy leaves the text and selection alone; Cut removes "bc", and Undo brings back the selection
// as well as the text.
TEST(EditorClipboard, CopyAndCutWriteTheSelection) {
  Box box(Lines::One);
  box.load(u"a^bc|d");
  box.editor.run(Command::Copy);
  EXPECT_EQ(box.clipboard.text, u"bc");
  EXPECT_EQ(marked(box.editor), "a^bc|d");
  box.clipboard.text.clear();
  box.editor.run(Command::Cut);
  EXPECT_EQ(box.clipboard.text, u"bc");
  EXPECT_EQ(marked(box.editor), "a|d");
  box.editor.run(Command::Undo);
  EXPECT_EQ(marked(box.editor), "a^bc|d");
}

// With no selection, Copy and Cut write nothing and leave "kept" in the clipboard.
TEST(EditorClipboard, CopyWithoutASelectionLeavesTheClipboard) {
  Box box(Lines::One);
  box.load(u"ab|");
  box.clipboard.text = u"kept";
  box.editor.run(Command::Copy);
  box.editor.run(Command::Cut);
  EXPECT_EQ(box.clipboard.text, u"kept");
  EXPECT_EQ(marked(box.editor), "ab|");
}

// A box of one line keeps CR LF and LF as they are: "a" plus 6 pasted units, so the caret is at 1
// + 6 = 7.
TEST(EditorClipboard, ABoxOfOneLineKeepsPastedLineBreaks) {
  Box box(Lines::One);
  box.load(u"a|b");
  box.clipboard.text = u"1\r\n2\n3";
  box.editor.run(Command::Paste);
  EXPECT_EQ(box.editor.document().text(), u"a1\r\n2\n3b");
  EXPECT_EQ(box.editor.caret(), 7);
}

// CR LF, a lone CR, U+2028 and U+2029 each become one '\n', so five lines and five rows result.
TEST(EditorClipboard, ABoxOfManyLinesMakesEveryPastedBreakALineBreak) {
  Box box(Lines::Many);
  box.load(u"a|b");
  box.clipboard.text = u"1\r\n2\r3\u20284\u20295";
  box.editor.run(Command::Paste);
  EXPECT_EQ(marked(box.editor), "a1\n2\n3\n4\n5|b");
  EXPECT_EQ(box.rows.total_rows(), 5);
}

// Pasted breaks at the edges of the text and next to each other, each made
// one '\n' and a CR LF pair one; Undo gives back the text before the paste.
struct PastedBreaksCase {
  const char* name;
  const char16_t* pasted;
  const char16_t* after;  // the pasted text between "a" and "b"
};

void PrintTo(const PastedBreaksCase& c, std::ostream* out) { *out << c.name; }

class EditorPastedBreaks : public ::testing::TestWithParam<PastedBreaksCase> {};

// The caret lands after the pasted text as converted: 1 for "a" plus the length of after, not of
// pasted.
TEST_P(EditorPastedBreaks, BecomeLineBreaks) {
  const PastedBreaksCase& c = GetParam();
  Box box(Lines::Many);
  box.load(u"a|b");
  box.clipboard.text = c.pasted;
  box.editor.run(Command::Paste);
  EXPECT_EQ(box.editor.document().text(), std::u16string(u"a") + c.after + u"b");
  EXPECT_EQ(box.editor.caret(), 1 + Position(std::u16string_view(c.after).size()));
  box.editor.run(Command::Undo);
  EXPECT_EQ(marked(box.editor), "a|b");
}

// Only a CR followed directly by LF is one break: "1\r\r\n2" is a lone CR then a pair, giving two
// breaks, and "1\n\r2" is an LF then a lone CR, also two.
INSTANTIATE_TEST_SUITE_P(
    Table, EditorPastedBreaks,
    ::testing::Values(PastedBreaksCase{"NoBreakKeepsTheText", u"12", u"12"},
                      PastedBreaksCase{"PlainBreaksStay", u"1\n2\n", u"1\n2\n"},
                      PastedBreaksCase{"CrLfFirst", u"\r\n1", u"\n1"},
                      PastedBreaksCase{"CrLast", u"1\r", u"1\n"},
                      PastedBreaksCase{"CrBeforeCrLf", u"1\r\r\n2", u"1\n\n2"},
                      PastedBreaksCase{"CrLfAfterPlainBreak", u"1\n\r\n2", u"1\n\n2"},
                      PastedBreaksCase{"SeparatorsSideBySide", u"\u2029\u2028\r\n", u"\n\n\n"},
                      PastedBreaksCase{"LfCrIsTwoBreaks", u"1\n\r2", u"1\n\n2"}),
    [](const ::testing::TestParamInfo<PastedBreaksCase>& info) { return std::string(info.param.name); });

// In a box of one line, DeleteEndOfLine puts the removed "cd" on the clipboard, the way a cut
// does.
TEST(EditorClipboard, CtrlKInABoxOfOneLineCutsTheRest) {
  Box box(Lines::One);
  box.load(u"ab|cd");
  box.editor.run(Command::DeleteEndOfLine);
  EXPECT_EQ(box.clipboard.text, u"cd");
  EXPECT_EQ(marked(box.editor), "ab|");
}

// An Editor made without a Box has no clipboard. run still returns true for Cut, yet the selected
// "abc" stays.
TEST(EditorClipboard, NoClipboardMeansNoClipboardCommands) {
  Editor editor(Lines::One);
  editor.set_text(u"abc");
  editor.set_caret(3, 0);
  EXPECT_TRUE(editor.run(Command::Cut));
  EXPECT_EQ(editor.document().text(), u"abc");
}

class Recorder : public Listener {
 public:
  void text_changed(const Change& change) override { changes.push_back(change); }
  // Receives the caret and anchor as they were before the move, not the new ones.
  void caret_moved(Position old_caret, Position old_anchor) override {
    moves.push_back({old_caret, old_anchor});
  }
  std::vector<Change> changes;
  std::vector<std::pair<Position, Position>> moves;
};

TEST(EditorListener, HearsEveryChangeAndMove) {
  Box box(Lines::Many);
  Recorder recorder;
  box.editor.set_listener(&recorder);
  box.editor.set_text(u"ab\ncd");
  ASSERT_EQ(recorder.changes.size(), 1u);
  EXPECT_EQ(recorder.changes[0].inserted, 5);
  EXPECT_EQ(recorder.changes[0].lines_added, 1);
  box.editor.set_caret(2);
  box.editor.run(Command::InsertLineBreak);
  ASSERT_EQ(recorder.changes.size(), 2u);
  EXPECT_EQ(recorder.changes[1].position, 2);
  EXPECT_EQ(recorder.changes[1].inserted, 1);
  EXPECT_EQ(recorder.changes[1].first_line, 0);
  EXPECT_EQ(recorder.changes[1].lines_added, 1);
  ASSERT_FALSE(recorder.moves.empty());
  EXPECT_EQ(recorder.moves.back(), (std::pair<Position, Position>{2, 2}));
  EXPECT_EQ(box.editor.caret(), 3);
  const std::size_t moves = recorder.moves.size();
  box.editor.run(Command::MovePreviousChar);
  box.editor.run(Command::MovePreviousChar);
  box.editor.run(Command::MovePreviousChar);
  box.editor.run(Command::MovePreviousChar);  // already at the start: no move to hear of
  EXPECT_EQ(recorder.moves.size(), moves + 3);
}

// The listener reads the rows inside text_changed, so the rows must already count the new line
// when it is told: two rows.
TEST(EditorListener, HearsTheRowsAlreadyInStep) {
  Box box(Lines::Many);
  struct RowsReader : Listener {
    Rows* rows = nullptr;
    // Stays -1 unless text_changed is called.
    Position total = -1;
    void text_changed(const Change&) override { total = rows->total_rows(); }
  } reader;
  reader.rows = &box.rows;
  box.editor.set_listener(&reader);
  box.load(u"ab|");
  box.editor.run(Command::InsertLineBreak);
  EXPECT_EQ(reader.total, 2);
}

}  // namespace
}  // namespace fuli::text
