// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history: which edits join into one step, and undoing and redoing
// seeded random edits against the string they were made on.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "fuli/text/history.h"

namespace fuli::text {
namespace {

// Applies an edit the way History records it: removed.size() units at `position` give way to
// `inserted`.
void do_edit(std::u16string& text, const Edit& edit) {
  text.replace(size_t(edit.position), edit.removed.size(), edit.inserted);
}

// Reverses do_edit, and holds only on the text that do_edit left. The inserted units at `position`
// are taken out and the removed ones put back.
void undo_edit(std::u16string& text, const Edit& edit) {
  text.replace(size_t(edit.position), edit.inserted.size(), edit.removed);
}

// One action on the text: an edit of a kind at a place, or a caret moved.
struct Action {
  // The kind History uses to decide whether this edit joins the one before it.
  EditKind kind;
  Position position = 0;
  // `removed` counts units here, while Edit holds the removed text itself; the test cuts that text
  // from the current string.
  Position removed = 0;  // code units removed at `position`
  std::u16string inserted;
  // When true the action is no edit: the test calls history.separate() instead, as a caret move
  // would.
  bool separates = false;
};

// Typing at a caret with no selection removes nothing.
Action typed(Position position, std::u16string text) { return {EditKind::Typing, position, 0, std::move(text)}; }
// Typing over a selection of `removed` units that starts at `position`.
Action typed_over(Position position, Position removed, std::u16string text) {
  return {EditKind::Typing, position, removed, std::move(text)};
}
// `position` is the caret, and the edit removes the unit before it, so backspace(4) on "abcd"
// removes the "d" at 3.
Action backspace(Position position) { return {EditKind::Backspace, position - 1, 1, {}}; }
// Delete removes the unit at the caret and leaves the caret where it is.
Action delete_at(Position position) { return {EditKind::Delete, position, 1, {}}; }
Action other(Position position, Position removed, std::u16string text) {
  return {EditKind::Other, position, removed, std::move(text)};
}
// Only `separates` matters here; the edit fields are never read.
Action caret_moved() { return {EditKind::Other, 0, 0, {}, true}; }

// `undone` holds the text after each Undo, newest step first, so its size is the number of steps
// History kept.
struct JoinCase {
  const char* name;
  std::u16string before;
  std::vector<Action> actions;
  std::u16string after;
  std::vector<std::u16string> undone;  // the text after each Undo
};

void PrintTo(const JoinCase& c, std::ostream* out) { *out << c.name; }

class TextHistoryJoins : public testing::TestWithParam<JoinCase> {};

TEST_P(TextHistoryJoins, UndoesStepByStep) {
  const JoinCase& c = GetParam();
  History history;
  std::u16string text = c.before;
  // The caret after the previous action, recorded as the edit's caret and anchor before.
  Position caret = 0;
  for (const Action& action : c.actions) {
    if (action.separates) {
      history.separate();
      continue;
    }
    // The removed text is cut from the string before do_edit changes it.
    Edit edit{action.position, text.substr(size_t(action.position), size_t(action.removed)), action.inserted,
              caret, caret, nullptr};
    do_edit(text, edit);
    // After the edit the caret follows what was inserted, as typing leaves it.
    caret = action.position + Position(action.inserted.size());
    history.record(action.kind, std::move(edit));
  }
  ASSERT_EQ(text, c.after);
  std::vector<std::u16string> undone;
  // undo() returns nullptr once no step is left, which ends the loop.
  while (const Edit* edit = history.undo()) {
    undo_edit(text, *edit);
    undone.push_back(text);
  }
  EXPECT_EQ(undone, c.undone);
  EXPECT_FALSE(history.can_undo());
}

// In TypingOverASelection..., typing "a" at 3 gives "xyza". Typing "b" over "xy" starts a step and
// gives "bza", and "c" at 1 joins that step. So two undos give "xyza" and then "xyz".
INSTANTIATE_TEST_SUITE_P(
    Steps, TextHistoryJoins,
    testing::Values(
        JoinCase{"CharactersTypedInARowMakeOneStep", u"", {typed(0, u"a"), typed(1, u"b"), typed(2, u"c")}, u"abc",
                 {u""}},
        JoinCase{"TypingElsewhereStartsAStep", u"", {typed(0, u"a"), typed(1, u"b"), typed(0, u"c")}, u"cab",
                 {u"ab", u""}},
        JoinCase{"ACaretMoveStartsAStep", u"", {typed(0, u"a"), caret_moved(), typed(1, u"b")}, u"ab",
                 {u"a", u""}},
        JoinCase{"TypingOverASelectionStartsAStepThatTypingJoins", u"xyz",
                 {typed(3, u"a"), typed_over(0, 2, u"b"), typed(1, u"c")}, u"bcza",
                 {u"xyza", u"xyz"}},
        JoinCase{"BackspacesInARowMakeOneStep", u"abcd", {backspace(4), backspace(3), backspace(2)}, u"a",
                 {u"abcd"}},
        JoinCase{"DeletesInARowMakeOneStep", u"abcd", {delete_at(1), delete_at(1), delete_at(1)}, u"a", {u"abcd"}},
        JoinCase{"ABackspaceAfterTypingStartsAStep", u"", {typed(0, u"a"), typed(1, u"b"), backspace(2)}, u"a",
                 {u"ab", u""}},
        JoinCase{"TypingAfterBackspacesStartsAStep", u"abc", {backspace(3), backspace(2), typed(1, u"x")}, u"ax",
                 {u"a", u"abc"}},
        JoinCase{"ADeleteAfterBackspacesStartsAStep", u"abcd", {backspace(2), delete_at(1)}, u"ad",
                 {u"acd", u"abcd"}},
        JoinCase{"ABackspaceElsewhereStartsAStep", u"abcdef", {backspace(6), backspace(3)}, u"abde",
                 {u"abcde", u"abcdef"}},
        JoinCase{"DeletesAtAnotherPlaceStartAStep", u"abcdef", {delete_at(0), delete_at(3)}, u"bcdf",
                 {u"bcdef", u"abcdef"}},
        JoinCase{"OtherEditsNeverJoin", u"", {other(0, 0, u"a"), other(1, 0, u"b")}, u"ab", {u"a", u""}},
        JoinCase{"TypingAfterAnotherEditStartsAStep", u"", {other(0, 0, u"ab"), typed(2, u"c")}, u"abc",
                 {u"ab", u""}},
        JoinCase{"APasteOfLinesIsOneStep", u"ab", {other(1, 0, u"1\n2\n3")}, u"a1\n2\n3b", {u"ab"}}),
    [](const testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

// "b" at 1 follows "a" at 0, yet because an undo and redo came between them, undoing must take
// back "b" alone.
TEST(TextHistory, TypingAfterAnUndoAndRedoStartsAStep) {
  History history;
  history.record(EditKind::Typing, Edit{0, u"", u"a", 0, 0, nullptr});
  ASSERT_NE(history.undo(), nullptr);
  ASSERT_NE(history.redo(), nullptr);
  history.record(EditKind::Typing, Edit{1, u"", u"b", 1, 1, nullptr});
  const Edit* last = history.undo();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->inserted, u"b");
}

// Recording after an undo must drop the undone step, so redo() has nothing to give back.
TEST(TextHistory, ANewEditDropsTheRedoSteps) {
  History history;
  history.record(EditKind::Other, Edit{0, u"", u"a", 0, 0, nullptr});
  history.undo();
  ASSERT_TRUE(history.can_redo());
  history.record(EditKind::Other, Edit{0, u"", u"b", 0, 0, nullptr});
  EXPECT_FALSE(history.can_redo());
  EXPECT_EQ(history.redo(), nullptr);
}

// The history is left with both undo and redo steps before clear(). Afterwards one record must
// give exactly one undo.
TEST(TextHistory, ClearForgetsEveryStep) {
  History history;
  history.record(EditKind::Typing, Edit{0, u"", u"a", 0, 0, nullptr});
  history.record(EditKind::Typing, Edit{1, u"", u"b", 1, 1, nullptr});
  history.undo();
  history.record(EditKind::Other, Edit{0, u"", u"c", 0, 0, nullptr});
  history.clear();
  EXPECT_FALSE(history.can_undo());
  EXPECT_FALSE(history.can_redo());
  EXPECT_EQ(history.undo(), nullptr);
  history.record(EditKind::Typing, Edit{0, u"", u"x", 0, 0, nullptr});
  EXPECT_NE(history.undo(), nullptr);
  EXPECT_EQ(history.undo(), nullptr);
}

// The fields are position 2, removed "cd", inserted "X", caret 4 and anchor 2. The undone edit
// must carry them back, so the caller can restore the selection from 2 to 4.
TEST(TextHistory, UndoingAStepBringsBackItsCaretAndAnchor) {
  History history;
  history.record(EditKind::Other, Edit{2, u"cd", u"X", 4, 2, nullptr});
  const Edit* edit = history.undo();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->caret_before, 4);
  EXPECT_EQ(edit->anchor_before, 2);
}

// Random keys, Backspaces, Deletes, pastes and caret moves; then every step
// undone must give back the first text, and every step redone the last.
TEST(TextHistory, UndoAndRedoFollowRandomEdits) {
  // Fixed seeds make a failure repeatable, and the trace names the seed that failed.
  for (const unsigned seed : {21u, 22u, 23u, 24u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937_64 random(seed);
    const std::u16string first = u"start\ntext";
    std::u16string text = first;
    History history;
    Position caret = 0;
    for (int step = 0; step < 2000; ++step) {
      const Position size = Position(text.size());
      EditKind kind = EditKind::Other;
      Edit edit;
      // Cases 0 and 1 type, so typing comes in about a third of the steps. Case 2 is Backspace, 3
      // is Delete, 4 a paste and 5 a caret move.
      switch (random() % 6) {
        case 0:
        case 1:
          kind = EditKind::Typing;
          edit.position = caret;
          // Picks one of the four code units of "ab\n年"; index 4 would be the terminator and is
          // never drawn.
          edit.inserted = std::u16string(1, u"ab\n年"[random() % 4]);
          break;
        case 2:
          // A Backspace at the start has nothing to remove, so the step is skipped with nothing
          // recorded.
          if (caret == 0) continue;
          kind = EditKind::Backspace;
          edit.position = caret - 1;
          edit.removed = text.substr(size_t(caret - 1), 1);
          break;
        case 3:
          // A Delete at the end has nothing to remove either.
          if (caret == size) continue;
          kind = EditKind::Delete;
          edit.position = caret;
          edit.removed = text.substr(size_t(caret), 1);
          break;
        case 4: {
          // A paste at any position from 0 to the size; substr shortens the removed count where it
          // runs past the end.
          edit.position = Position(random() % size_t(size + 1));
          edit.removed = text.substr(size_t(edit.position), random() % 8);
          edit.inserted = u"pasted\nlines";
          break;
        }
        default:
          // A caret move records nothing and separates the steps, as caret_moved does in the
          // table.
          caret = Position(random() % size_t(size + 1));
          history.separate();
          continue;
      }
      // Caret and anchor are equal, so no edit here starts from a selection.
      edit.caret_before = caret;
      edit.anchor_before = caret;
      do_edit(text, edit);
      caret = edit.position + Position(edit.inserted.size());
      history.record(kind, std::move(edit));
    }
    const std::u16string last = text;
    while (const Edit* edit = history.undo()) undo_edit(text, *edit);
    ASSERT_EQ(text, first);
    while (const Edit* edit = history.redo()) do_edit(text, *edit);
    ASSERT_EQ(text, last);
  }
}

}  // namespace
}  // namespace fuli::text
