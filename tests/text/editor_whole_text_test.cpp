// SPDX-License-Identifier: GPL-3.0-or-later
// A long text that an edit replaces whole (select all, then a key, a paste,
// Delete or Cut): undo brings it back, redo the edit again, and the rows and
// the listener follow each step as they do any other edit.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "text_fixture.h"

namespace fuli::text {
namespace {

using testing::Box;

enum class Replacement { TwoKeys, Paste, Delete, Cut };

struct WholeTextCase {
  Lines lines;
  Position length;
  Replacement replacement;
};

std::string name_of(const WholeTextCase& c) {
  static const char* const kReplacements[] = {"two_keys", "paste", "delete", "cut"};
  return std::string(c.lines == Lines::One ? "field_" : "pane_") + std::to_string(c.length) + "_units_" +
         kReplacements[int(c.replacement)];
}

void PrintTo(const WholeTextCase& c, std::ostream* out) { *out << name_of(c); }

// Result lines for a pane, a run of digits for a field, `length` units long.
std::u16string long_text(Lines lines, Position length) {
  if (lines == Lines::One) return std::u16string(std::size_t(length), u'7');
  std::u16string text;
  for (int year = 1; Position(text.size()) < length; ++year) {
    text += u"第";
    for (const char c : std::to_string(year)) text += char16_t(c);
    text += u"年收益=:1050.00\n";
  }
  text.resize(std::size_t(length));
  return text;
}

Position breaks_in(std::u16string_view text) { return Position(std::count(text.begin(), text.end(), u'\n')); }

class Recorder : public Listener {
 public:
  void text_changing(Position position, Position removed) override { changing.push_back({position, removed}); }
  void text_changed(const Change& change) override { changes.push_back(change); }
  std::vector<std::pair<Position, Position>> changing;
  std::vector<Change> changes;
};

// A pane's rows agree with a fresh Rows of the same text, the first lines
// laid out in both; a field has no rows.
void expect_rows_in_step(Box& box) {
  if (box.editor.lines() == Lines::One) return;
  const Document& text = box.editor.document();
  Rows fresh(text, box.measure);
  fresh.set_width(box.rows.width());
  for (Position line = 0; line < std::min<Position>(text.line_count(), 50); ++line) {
    box.rows.row_count(line);
    fresh.row_count(line);
  }
  EXPECT_EQ(box.rows.total_rows(), fresh.total_rows());
}

void expect_whole_change(const Recorder& recorder, std::u16string_view before, std::u16string_view after) {
  ASSERT_FALSE(recorder.changes.empty());
  const Change& change = recorder.changes.back();
  EXPECT_EQ(change.position, 0);
  EXPECT_EQ(change.removed, Position(before.size()));
  EXPECT_EQ(change.inserted, Position(after.size()));
  EXPECT_EQ(change.first_line, 0);
  EXPECT_EQ(change.lines_removed, breaks_in(before));
  EXPECT_EQ(change.lines_added, breaks_in(after));
  if (!before.empty()) {
    ASSERT_FALSE(recorder.changing.empty());
    EXPECT_EQ(recorder.changing.back(), (std::pair<Position, Position>{0, Position(before.size())}));
  }
}

class EditorWholeText : public ::testing::TestWithParam<WholeTextCase> {};

TEST_P(EditorWholeText, UndoAndRedoExchangeTheWholeText) {
  const WholeTextCase& c = GetParam();
  Box box(c.lines, 10);
  Recorder recorder;
  box.editor.set_listener(&recorder);
  const std::u16string original = long_text(c.lines, c.length);
  box.editor.set_text(original);
  box.clipboard.text = u"x\ny";
  for (Position line = 0; line < 50; ++line) box.rows.row_count(line);
  box.editor.run(Command::SelectAll);

  std::u16string replaced;
  switch (c.replacement) {
    case Replacement::TwoKeys:
      box.editor.type(u"5");
      box.editor.type(u"6");  // joins the step
      replaced = u"56";
      break;
    case Replacement::Paste:
      box.editor.run(Command::Paste);
      replaced = u"x\ny";
      break;
    case Replacement::Delete: box.editor.run(Command::DeleteNextChar); break;
    case Replacement::Cut:
      box.editor.run(Command::Cut);
      EXPECT_EQ(box.clipboard.text, original);
      break;
  }
  const Position replaced_caret = Position(replaced.size());
  ASSERT_EQ(box.editor.document().text(), replaced);
  EXPECT_EQ(box.editor.caret(), replaced_caret);
  expect_rows_in_step(box);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(box.editor.run(Command::Undo));
    ASSERT_EQ(box.editor.document().size(), Position(original.size()));
    EXPECT_TRUE(box.editor.document().text() == original);
    EXPECT_EQ(box.editor.caret(), Position(original.size()));
    EXPECT_EQ(box.editor.anchor(), 0);
    EXPECT_EQ(box.editor.document().line_count(), breaks_in(original) + 1);
    expect_rows_in_step(box);
    expect_whole_change(recorder, replaced, original);
    EXPECT_FALSE(box.editor.history().can_undo());

    ASSERT_TRUE(box.editor.run(Command::Redo));
    EXPECT_EQ(box.editor.document().text(), replaced);
    EXPECT_EQ(box.editor.caret(), replaced_caret);
    EXPECT_EQ(box.editor.anchor(), replaced_caret);
    expect_rows_in_step(box);
    expect_whole_change(recorder, original, replaced);
  }
}

// Just below, at and above the length from which the whole text moves into
// the undo step rather than being copied there: both ways must agree.
std::vector<WholeTextCase> whole_text_cases() {
  std::vector<WholeTextCase> cases;
  for (const Lines lines : {Lines::One, Lines::Many})
    for (const Position length : {Position{10}, Position{65'535}, Position{65'536}, Position{300'000}})
      for (const Replacement replacement :
           {Replacement::TwoKeys, Replacement::Paste, Replacement::Delete, Replacement::Cut})
        cases.push_back({lines, length, replacement});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, EditorWholeText, ::testing::ValuesIn(whole_text_cases()),
                         [](const ::testing::TestParamInfo<WholeTextCase>& info) { return name_of(info.param); });

// Edits after a whole-text replacement stack on it as usual: a Backspace
// after the typing is a step of its own, then the typing, then the text.
TEST(EditorWholeTextSteps, LaterEditsUndoOneByOneBackToTheLongText) {
  Box box(Lines::Many, 10);
  const std::u16string original = long_text(Lines::Many, 200'000);
  box.editor.set_text(original);
  box.editor.run(Command::SelectAll);
  box.editor.type(u"5");
  box.editor.type(u"6");
  box.editor.run(Command::DeletePreviousChar);
  box.editor.run(Command::InsertLineBreak);
  ASSERT_EQ(box.editor.document().text(), u"5\n");
  box.editor.run(Command::Undo);
  EXPECT_EQ(box.editor.document().text(), u"5");
  box.editor.run(Command::Undo);
  EXPECT_EQ(box.editor.document().text(), u"56");
  box.editor.run(Command::Undo);
  EXPECT_TRUE(box.editor.document().text() == original);
  box.editor.run(Command::Redo);
  box.editor.run(Command::Redo);
  box.editor.run(Command::Redo);
  EXPECT_EQ(box.editor.document().text(), u"5\n");
  EXPECT_EQ(box.editor.caret(), 2);
}

// Told before each exchange which document will hold the box's text, as a
// text offered to other programs reads it there without a copy.
class ExchangeRecorder : public Listener {
 public:
  void text_exchanging(const std::shared_ptr<const Document>& other) override {
    exchanged_with.push_back(other);
    exchange_before_changing.push_back(changing_heard == 0);
  }
  void text_changing(Position, Position) override { ++changing_heard; }
  void text_changed(const Change&) override { changing_heard = 0; }
  std::vector<std::shared_ptr<const Document>> exchanged_with;
  std::vector<bool> exchange_before_changing;
  int changing_heard = 0;
};

TEST(EditorWholeTextSteps, TheListenerHearsWhereTheLongTextGoesAndItStaysReadableThere) {
  Box box(Lines::Many, 10);
  ExchangeRecorder recorder;
  box.editor.set_listener(&recorder);
  const std::u16string original = long_text(Lines::Many, 100'000);
  box.editor.set_text(original);
  box.editor.run(Command::SelectAll);
  box.editor.type(u"5");
  ASSERT_EQ(recorder.exchanged_with.size(), 1u);
  const std::shared_ptr<const Document> kept = recorder.exchanged_with[0];
  EXPECT_TRUE(kept->text() == original);
  box.editor.run(Command::Undo);
  ASSERT_EQ(recorder.exchanged_with.size(), 2u);
  EXPECT_EQ(recorder.exchanged_with[1], kept);
  EXPECT_EQ(kept->text(), u"5");
  EXPECT_TRUE(box.editor.document().text() == original);
  box.editor.history().clear();
  EXPECT_EQ(kept->text(), u"5");  // still readable by whoever shares it
  EXPECT_EQ(recorder.exchange_before_changing, (std::vector<bool>{true, true}));
}

// A program edit clears the history, the long text's step with it.
TEST(EditorWholeTextSteps, AProgramEditForgetsTheLongText) {
  Box box(Lines::One, 10);
  box.editor.set_text(long_text(Lines::One, 100'000));
  box.editor.run(Command::SelectAll);
  box.editor.type(u"5");
  box.editor.set_text(u"new");
  EXPECT_FALSE(box.editor.run(Command::Undo) && box.editor.document().text() != u"new");
  EXPECT_EQ(box.editor.document().text(), u"new");
}

}  // namespace
}  // namespace fuli::text
