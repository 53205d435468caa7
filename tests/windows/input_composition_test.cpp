// SPDX-License-Identifier: GPL-3.0-or-later
// The results pane's input-method composition, fed message by message
// through a fake input context as an input method would: sequences of
// pre-edit texts and results and what they leave in the text and its undo
// history, the input method's windows placed at the caret, and the answers
// to its questions (a character's place, the text to reconvert, the text
// around the caret).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fuli/text/editor.h"
#include "input_composition.h"
#include "support/test_name.h"

namespace fuli {
namespace {

// An input context whose strings the test sets, recording what it is told.
class FakeIme final : public ImeCalls {
 public:
  // The pre-edit text, given for every kind but GCS_RESULTSTR.
  std::u16string composition = {};
  std::u16string result = {};
  // Returned as the input method's caret in the pre-edit, unclamped, so tests can pass values
  // outside the text.
  LONG cursor = 0;
  // These vectors record every form and font the composition passes on, in order, so tests can
  // check both the first placement and later ones.
  std::vector<COMPOSITIONFORM> composition_windows;
  std::vector<LOGFONTW> fonts;
  std::vector<CANDIDATEFORM> candidate_windows;
  // The lParam of each WM_IME_SETCONTEXT that reached the default handling.
  std::vector<LPARAM> default_set_context;
  int cancels = 0;

  std::u16string composition_string(HWND, DWORD kind) override {
    return kind == GCS_RESULTSTR ? result : composition;
  }
  LONG composition_cursor(HWND) override { return cursor; }
  void set_composition_window(HWND, const COMPOSITIONFORM& form) override { composition_windows.push_back(form); }
  void set_composition_font(HWND, const LOGFONTW& font) override { fonts.push_back(font); }
  void set_candidate_window(HWND, const CANDIDATEFORM& form) override { candidate_windows.push_back(form); }
  // Counts every cancel, then lets a test answer it as an input method would, re-entering the
  // composition's message handling from inside the call.
  void cancel_composition(HWND window) override {
    ++cancels;
    if (on_cancel) on_cancel(window);
  }
  std::function<void(HWND)> on_cancel;
  // Shifts by (1000, 500) so a test can tell whether an answer is in screen or client coordinates.
  POINT client_to_screen(HWND, POINT point) override { return {point.x + 1000, point.y + 500}; }
  // Returns 77 so a test can see that the default's result is passed back unchanged.
  LRESULT default_window_procedure(HWND, UINT message, WPARAM, LPARAM lparam) override {
    if (message == WM_IME_SETCONTEXT) default_set_context.push_back(lparam);
    return 77;
  }
};

// A pane whose caret is at (40, 20), 16 high, in a text area of
// (2, 2)–(300, 200), and whose font gives every code unit 10 pixels.
class FakePane final : public CompositionHost {
 public:
  int repaints = 0;
  // 16 pixels high (20 to 36); caret and text area are in client coordinates.
  RECT caret_rect() override { return {40, 20, 41, 36}; }
  RECT text_rect() override { return {2, 2, 300, 200}; }
  // Counts code units, so a surrogate pair is 20 pixels wide.
  LONG advance(std::u16string_view text) override { return 10 * static_cast<LONG>(text.size()); }
  LOGFONTW font() override {
    LOGFONTW font{};
    font.lfHeight = -11;
    std::wcscpy(font.lfFaceName, L"SimSun");
    return font;
  }
  void preedit_changed() override { ++repaints; }
};

// A made-up handle that is only passed along; neither fake looks at it.
const HWND kWindow = reinterpret_cast<HWND>(0x1234);

// Members are built in declaration order, so the editor, input context and pane exist before
// `composition` takes them.
struct Fixture {
  text::Editor editor{text::Lines::Many};
  FakeIme ime;
  FakePane pane;
  InputComposition composition{editor, pane, ime};

  void load(std::u16string_view text, text::Position caret, text::Position anchor) {
    editor.set_text(text);
    editor.set_caret(caret, anchor);
  }

  // Sends a message as the system would and returns what the pane answers.
  LRESULT send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    // Starts at -1 so an answer the handler never set shows up. The EXPECT checks that the handler
    // claims the message.
    LRESULT result = -1;
    EXPECT_TRUE(composition.handle(kWindow, message, wparam, lparam, result)) << message;
    return result;
  }
  void start() { send(WM_IME_STARTCOMPOSITION); }
  // Sends the flags of a pre-edit change: its string, attributes and caret position.
  void preedit(std::u16string text, LONG cursor) {
    ime.composition = std::move(text);
    ime.cursor = cursor;
    send(WM_IME_COMPOSITION, 0, GCS_COMPSTR | GCS_COMPATTR | GCS_CURSORPOS);
  }
  // Empties the pre-edit too, so the fake reports a committed result with nothing still being
  // composed.
  void result(std::u16string text) {
    ime.result = std::move(text);
    ime.composition.clear();
    send(WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
  }
  // Escape: the input method empties its composition.
  void cancel() { send(WM_IME_COMPOSITION, 0, 0); }
  void end() { send(WM_IME_ENDCOMPOSITION); }
};

// One step of a composition as the input method sends it.
struct Step {
  // Start, Preedit, Result, Cancel and End send one message each. ResultThenPreedit sends a result
  // and the next pre-edit together.
  enum Kind { Start, Preedit, Result, ResultThenPreedit, Cancel, End } kind;
  std::u16string text = {};
  std::u16string next = {};  // ResultThenPreedit: the next pre-edit text
};

struct SequenceCase {
  const char* name;
  std::u16string text;
  text::Position caret, anchor;
  std::vector<Step> steps;
  std::u16string expected;
  text::Position expected_caret;
  std::u16string preedit;       // left at the end
  std::u16string after_undo;    // one Undo after the sequence
  bool can_undo_at_end = true;  // false: nothing to undo
};

void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }

class CompositionSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(CompositionSequence, LeavesTheTextAndItsUndoStep) {
  const SequenceCase& c = GetParam();
  Fixture f;
  f.load(c.text, c.caret, c.anchor);
  for (const Step& step : c.steps) {
    switch (step.kind) {
      case Step::Start: f.start(); break;
      // The caret is put at the pre-edit's end, as in most input methods' steps.
      case Step::Preedit: f.preedit(step.text, static_cast<LONG>(step.text.size())); break;
      case Step::Result: f.result(step.text); break;
      case Step::ResultThenPreedit:
        f.ime.result = step.text;
        f.ime.composition = step.next;
        f.ime.cursor = static_cast<LONG>(step.next.size());
        // A result and the next pre-edit arrive in one message, so the result must be inserted and
        // the new pre-edit kept.
        f.send(WM_IME_COMPOSITION, 0, GCS_RESULTSTR | GCS_COMPSTR | GCS_CURSORPOS);
        break;
      case Step::Cancel: f.cancel(); break;
      case Step::End: f.end(); break;
    }
  }
  EXPECT_EQ(f.editor.document().text(), c.expected);
  EXPECT_EQ(f.editor.caret(), c.expected_caret);
  EXPECT_FALSE(f.editor.has_selection());
  EXPECT_EQ(std::u16string(f.composition.preedit()), c.preedit);
  // ASSERT stops the test here, so Undo runs only when a step exists.
  ASSERT_EQ(f.editor.history().can_undo(), c.can_undo_at_end);
  if (!c.can_undo_at_end) return;
  f.editor.run(text::Command::Undo);
  EXPECT_EQ(f.editor.document().text(), c.after_undo);
}

using S = Step;
// Replacing "1102.5" from 1 to 4 deletes "102" and inserts 中, giving "1中.5" with the caret at 2.
// Undo removes only 中 and leaves "1.5", so deleting the selection is a step of its own; that is
// why Escape after a selection still leaves "10" to undo. A surrogate-pair result moves the caret
// by two code units, from 1 to 3.
const SequenceCase kSequences[] = {
    {"PreeditsThenResultInsertsTheResultAlone", u"1050", 4, 4,
     {{S::Start}, {S::Preedit, u"n"}, {S::Preedit, u"ni"}, {S::Preedit, u"你"}, {S::Result, u"你"}, {S::End}},
     u"1050你", 5, u"", u"1050"},
    {"ResultInTheMiddleOfALine", u"第年\n总计", 1, 1,
     {{S::Start}, {S::Preedit, u"yi"}, {S::Result, u"一"}, {S::End}},
     u"第一年\n总计", 2, u"", u"第年\n总计"},
    {"ResultReplacesTheSelectionAndUndoRemovesOnlyTheResult", u"1102.5", 1, 4,
     {{S::Start}, {S::Preedit, u"zhong"}, {S::Result, u"中"}, {S::End}},
     u"1中.5", 2, u"", u"1.5"},
    {"EscapeLeavesTheTextAsItWas", u"1050", 2, 2,
     {{S::Start}, {S::Preedit, u"x"}, {S::Preedit, u"xy"}, {S::Cancel}, {S::End}},
     u"1050", 2, u"", u"", false},
    {"EscapeAfterASelectionKeepsItsDeletionWhichUndoBringsBack", u"1050", 1, 3,
     {{S::Start}, {S::Preedit, u"x"}, {S::Cancel}, {S::End}},
     u"10", 1, u"", u"1050"},
    {"AResultAndTheNextPreeditInOneMessage", u"", 0, 0,
     {{S::Start}, {S::Preedit, u"ab"}, {S::ResultThenPreedit, u"阿", u"b"}},
     u"阿", 1, u"b", u""},
    {"TwoResultsOfOneCompositionAreTwoUndoSteps", u"x", 1, 1,
     {{S::Start}, {S::Preedit, u"ab"}, {S::ResultThenPreedit, u"阿", u"b"}, {S::Result, u"不"}, {S::End}},
     u"x阿不", 3, u"", u"x阿"},
    {"ASurrogatePairResult", u"ab", 1, 1,
     {{S::Start}, {S::Preedit, u"𠀀"}, {S::Result, u"𠀀"}, {S::End}},
     u"a𠀀b", 3, u"", u"ab"},
    {"EndWithoutAResultDropsThePreedit", u"ab", 2, 2,
     {{S::Start}, {S::Preedit, u"cd"}, {S::End}},
     u"ab", 2, u"", u"", false},
};

INSTANTIATE_TEST_SUITE_P(Sequences, CompositionSequence, ::testing::ValuesIn(kSequences),
                         testing::case_names(kSequences, [](const SequenceCase& c) { return std::string(c.name); }));

TEST(Composition, ThePreeditCaretIsTheInputMethodsClampedToItsText) {
  Fixture f;
  f.start();
  EXPECT_TRUE(f.composition.composing());
  // The input method's caret clamped to 0..5 for "zhong": -3 gives 0 and 9 gives 5.
  const struct {
    const char* name;
    LONG cursor;
    std::size_t expected;
  } cases[] = {
      {"AtTheStart", 0, 0}, {"Inside", 2, 2}, {"AtTheEnd", 5, 5}, {"PastTheEnd", 9, 5}, {"BeforeTheStart", -3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    f.preedit(u"zhong", c.cursor);
    EXPECT_EQ(f.composition.preedit_caret(), c.expected);
  }
  // Without GCS_CURSORPOS the caret is at the pre-edit's end.
  f.ime.composition = u"zhongw";
  // Only GCS_COMPSTR is sent, without GCS_CURSORPOS, so the caret goes to the end of "zhongw", 6.
  f.send(WM_IME_COMPOSITION, 0, GCS_COMPSTR);
  EXPECT_EQ(f.composition.preedit_caret(), 6u);
  f.end();
  EXPECT_FALSE(f.composition.composing());
  EXPECT_TRUE(f.composition.preedit().empty());
}

// Here the input method answers a cancel by emptying and ending its composition, as Wine's does.
// The pre-edit already inserted must survive those messages.
TEST(Composition, LeavingThePaneInsertsThePreeditAsShownAsOneStep) {
  Fixture f;
  f.load(u"1050", 2, 2);
  // The input method then ends its composition, as Wine's does.
  f.ime.on_cancel = [&](HWND) {
    f.cancel();
    f.end();
  };
  // Nothing is being composed, so nothing is cancelled.
  f.composition.complete(kWindow);
  EXPECT_EQ(f.ime.cancels, 0);  // no composition: nothing to end
  f.start();
  f.preedit(u"年", 1);
  // Inserts 年 at 2, giving "10年50" with the caret at 3. The cancel then runs the fake's Escape and
  // End, which leave it in place.
  f.composition.complete(kWindow);
  EXPECT_EQ(f.ime.cancels, 1);
  EXPECT_FALSE(f.composition.composing());
  EXPECT_TRUE(f.composition.preedit().empty());
  EXPECT_EQ(f.editor.document().text(), u"10年50");
  EXPECT_EQ(f.editor.caret(), 3);
  f.editor.run(text::Command::Undo);
  EXPECT_EQ(f.editor.document().text(), u"1050");
  // The composition has already ended, so no second cancel is sent.
  f.composition.complete(kWindow);
  EXPECT_EQ(f.ime.cancels, 1);
}

// The input method is still cancelled, but an empty pre-edit inserts nothing. With no on_cancel
// set, complete alone ends the composition.
TEST(Composition, LeavingThePaneBeforeAnyPreeditInsertsNothing) {
  Fixture f;
  f.load(u"1050", 4, 4);
  f.start();
  f.composition.complete(kWindow);
  EXPECT_EQ(f.ime.cancels, 1);
  EXPECT_EQ(f.editor.document().text(), u"1050");
  EXPECT_FALSE(f.composition.composing());
}

// Two pre-edits give 2 repaints, and the result clears the pre-edit for a third. The first End
// finds nothing to clear. In the second round the pre-edit and the End that clears it give 4 and
// 5.
TEST(Composition, EveryChangeOfThePreeditRepaintsThePane) {
  Fixture f;
  f.start();
  f.preedit(u"n", 1);
  f.preedit(u"ni", 2);
  EXPECT_EQ(f.pane.repaints, 2);
  f.result(u"你");
  EXPECT_EQ(f.pane.repaints, 3);
  f.end();  // nothing left to take away
  EXPECT_EQ(f.pane.repaints, 3);
  f.start();
  f.preedit(u"n", 1);
  f.end();
  EXPECT_EQ(f.pane.repaints, 5);
}

TEST(CompositionWindows, ArePlacedAtTheCaretInThePanesFontAndKeepOffItsRow) {
  Fixture f;
  f.start();
  ASSERT_EQ(f.ime.composition_windows.size(), 1u);
  // The windows are placed in client coordinates: (40, 20) is the caret's top-left without the
  // (1000, 500) offset.
  const COMPOSITIONFORM& composition = f.ime.composition_windows[0];
  EXPECT_EQ(composition.dwStyle, DWORD{CFS_POINT | CFS_FORCE_POSITION});
  EXPECT_EQ(composition.ptCurrentPos.x, 40);
  EXPECT_EQ(composition.ptCurrentPos.y, 20);
  ASSERT_EQ(f.ime.fonts.size(), 1u);
  EXPECT_EQ(f.ime.fonts[0].lfHeight, -11);
  EXPECT_STREQ(f.ime.fonts[0].lfFaceName, L"SimSun");
  ASSERT_EQ(f.ime.candidate_windows.size(), 1u);
  // The candidates must avoid the caret's row. It spans the text area's width (2 to 300) and the
  // caret's height (20 to 36).
  const CANDIDATEFORM& candidates = f.ime.candidate_windows[0];
  EXPECT_EQ(candidates.dwIndex, 0u);
  EXPECT_EQ(candidates.dwStyle, DWORD{CFS_EXCLUDE});
  EXPECT_EQ(candidates.ptCurrentPos.x, 40);
  EXPECT_EQ(candidates.ptCurrentPos.y, 20);
  EXPECT_EQ(candidates.rcArea.left, 2);
  EXPECT_EQ(candidates.rcArea.top, 20);
  EXPECT_EQ(candidates.rcArea.right, 300);
  EXPECT_EQ(candidates.rcArea.bottom, 36);

  // The candidates follow the pre-edit's caret; the composition window stays
  // where the pre-edit starts.
  f.preedit(u"zhongwen", 5);
  ASSERT_EQ(f.ime.candidate_windows.size(), 2u);
  // The pre-edit caret at 5 of "zhongwen" is 5 × 10 pixels right of where the pre-edit starts, so
  // 40 + 50.
  EXPECT_EQ(f.ime.candidate_windows[1].ptCurrentPos.x, 40 + 50);
  EXPECT_EQ(f.ime.composition_windows.back().ptCurrentPos.x, 40);
}

TEST(CompositionSetContext, HidesTheSystemsCompositionWindowOnly) {
  Fixture f;
  // Only ISC_SHOWUICOMPOSITIONWINDOW is cleared before the default handling; the other flags pass
  // through, and the default's 77 is returned.
  const LPARAM all = ISC_SHOWUICOMPOSITIONWINDOW | ISC_SHOWUIALLCANDIDATEWINDOW | ISC_SHOWUIGUIDELINE;
  EXPECT_EQ(f.send(WM_IME_SETCONTEXT, TRUE, all), 77);
  ASSERT_EQ(f.ime.default_set_context.size(), 1u);
  EXPECT_EQ(f.ime.default_set_context[0], LPARAM{ISC_SHOWUIALLCANDIDATEWINDOW | ISC_SHOWUIGUIDELINE});
}

TEST(CompositionMessages, OthersAreLeftToTheDefaultHandling) {
  Fixture f;
  LRESULT result = 0;
  // A false return leaves these messages to the window procedure's default handling, and `result`
  // is not used.
  EXPECT_FALSE(f.composition.handle(kWindow, WM_IME_NOTIFY, IMN_OPENCANDIDATE, 1, result));
  EXPECT_FALSE(f.composition.handle(kWindow, WM_IME_CHAR, u'中', 0, result));
  EXPECT_FALSE(f.composition.handle(kWindow, WM_IME_REQUEST, IMR_CANDIDATEWINDOW, 0, result));
  EXPECT_FALSE(f.composition.handle(kWindow, WM_CHAR, u'a', 0, result));
}

struct CharPositionCase {
  const char* name;
  std::u16string preedit;  // empty: no composition
  DWORD position;
  LRESULT answered;
  LONG x;  // client x of the character
};

void PrintTo(const CharPositionCase& c, std::ostream* out) { *out << c.name; }

class QueryCharPosition : public ::testing::TestWithParam<CharPositionCase> {};

TEST_P(QueryCharPosition, GivesTheCharactersPlaceOnTheScreen) {
  const CharPositionCase& c = GetParam();
  Fixture f;
  if (!c.preedit.empty()) {
    f.start();
    f.preedit(c.preedit, 0);
  }
  IMECHARPOSITION position{};
  position.dwSize = sizeof position;
  position.dwCharPos = c.position;
  // The answer is in screen coordinates. The x is the caret's 40 plus 10 for each pre-edit unit
  // before the character: index 2 gives 60 and the end, 5, gives 90. Past the pre-edit, or past 0
  // when nothing is being composed, the answer is FALSE.
  ASSERT_EQ(f.send(WM_IME_REQUEST, IMR_QUERYCHARPOSITION, reinterpret_cast<LPARAM>(&position)), c.answered);
  if (!c.answered) return;
  EXPECT_EQ(position.pt.x, 1000 + c.x);
  EXPECT_EQ(position.pt.y, 500 + 20);
  // The line height is the caret's height, 36 - 20. The document rectangle is the text area (2, 2,
  // 300, 200) shifted by (1000, 500).
  EXPECT_EQ(position.cLineHeight, 16u);
  EXPECT_EQ(position.rcDocument.left, 1002);
  EXPECT_EQ(position.rcDocument.top, 502);
  EXPECT_EQ(position.rcDocument.right, 1300);
  EXPECT_EQ(position.rcDocument.bottom, 700);
}

const CharPositionCase kCharPositions[] = {
    {"CaretWithoutAComposition", u"", 0, TRUE, 40},
    {"PastTheCaretWithoutAComposition", u"", 1, FALSE, 0},
    {"FirstPreeditCharacter", u"zhong", 0, TRUE, 40},
    {"ThirdPreeditCharacter", u"zhong", 2, TRUE, 60},
    {"PreeditEnd", u"zhong", 5, TRUE, 90},
    {"PastThePreedit", u"zhong", 6, FALSE, 0},
};

INSTANTIATE_TEST_SUITE_P(Positions, QueryCharPosition, ::testing::ValuesIn(kCharPositions),
                         testing::case_names(kCharPositions, [](const CharPositionCase& c) { return std::string(c.name); }));

TEST(QueryCharPosition, NoStructureIsNoAnswer) {
  Fixture f;
  // A null IMECHARPOSITION gets 0.
  EXPECT_EQ(f.send(WM_IME_REQUEST, IMR_QUERYCHARPOSITION, 0), 0);
}

// The answer to a request of a RECONVERTSTRING: asked first for its size,
// then filled. `size` 0 when there is none.
struct Reconvert {
  LRESULT size = 0;
  std::u16string text;
  std::u16string composition;  // the part named as the composition string
  // Kept in bytes as the structure gives it; halved to index the text.
  DWORD comp_offset = 0;       // in bytes
  std::vector<BYTE> bytes;
};

// Follows the two-call protocol: first with lParam 0 to get the size, then with a buffer of that
// size. The 0xCC fill shows any byte the pane does not write. The checks also require the string
// to follow the header, end in a terminator and fit within dwSize, with the target range equal to
// the composition range.
Reconvert request(Fixture& f, WPARAM kind) {
  Reconvert answer;
  answer.size = f.send(WM_IME_REQUEST, kind, 0);
  if (answer.size == 0) return answer;
  answer.bytes.assign(static_cast<std::size_t>(answer.size), BYTE{0xCC});
  auto* form = reinterpret_cast<RECONVERTSTRING*>(answer.bytes.data());
  form->dwSize = static_cast<DWORD>(answer.size);
  EXPECT_EQ(f.send(WM_IME_REQUEST, kind, reinterpret_cast<LPARAM>(form)), answer.size);
  EXPECT_EQ(form->dwVersion, 0u);
  EXPECT_EQ(form->dwStrOffset, sizeof(RECONVERTSTRING));
  EXPECT_EQ(form->dwTargetStrLen, form->dwCompStrLen);
  EXPECT_EQ(form->dwTargetStrOffset, form->dwCompStrOffset);
  const auto* text = reinterpret_cast<const char16_t*>(answer.bytes.data() + form->dwStrOffset);
  answer.text.assign(text, form->dwStrLen);
  EXPECT_EQ(text[form->dwStrLen], u'\0');
  EXPECT_LE(form->dwStrOffset + (form->dwStrLen + 1) * sizeof(char16_t), form->dwSize);
  answer.comp_offset = form->dwCompStrOffset;
  answer.composition = answer.text.substr(form->dwCompStrOffset / 2, form->dwCompStrLen);
  return answer;
}

struct ContextCase {
  const char* name;
  std::u16string text;
  text::Position caret, anchor;
  WPARAM request;
  bool answered;
  std::u16string offered;      // the string
  std::u16string composition;  // its part named as the composition string
  DWORD comp_offset;
};

void PrintTo(const ContextCase& c, std::ostream* out) { *out << c.name; }

class ReconvertAndFeed : public ::testing::TestWithParam<ContextCase> {};

TEST_P(ReconvertAndFeed, OfferTheCaretsLineAroundTheSelection) {
  const ContextCase& c = GetParam();
  Fixture f;
  f.load(c.text, c.caret, c.anchor);
  const Reconvert answer = request(f, c.request);
  ASSERT_EQ(answer.size != 0, c.answered);
  if (!c.answered) return;
  EXPECT_EQ(answer.text, c.offered);
  EXPECT_EQ(answer.composition, c.composition);
  EXPECT_EQ(answer.comp_offset, c.comp_offset);
}

// In the first row the second line starts at 12, so 13..15 selects "2年" at unit 1 of the line, 2
// bytes in. A backward 5..3 gives "收益" at unit 3, 6 bytes. In the surrogate row the caret is at
// 1001; 1000 units back would start at 1, inside the pair, so the text starts at 2 and the offset
// is (1001 - 2) × 2 = 1998.
const ContextCase kContexts[] = {
    {"ReconvertsTheSelectionInItsLine", u"第1年收益=:1050\n第2年收益=:1102.5", 13, 15, IMR_RECONVERTSTRING, true,
     u"第2年收益=:1102.5", u"2年", 2},
    {"ReconvertsABackwardSelection", u"第1年收益=:1050", 5, 3, IMR_RECONVERTSTRING, true,
     u"第1年收益=:1050", u"收益", 6},
    {"ReconvertsNothingWithoutASelection", u"第1年收益=:1050", 3, 3, IMR_RECONVERTSTRING, false, u"", u"", 0},
    {"ReconvertsNoSelectionAcrossLines", u"1050\n1102.5", 2, 7, IMR_RECONVERTSTRING, false, u"", u"", 0},
    {"FeedsTheCaretsLine", u"第1年\n收益=:1050\n总计", 7, 7, IMR_DOCUMENTFEED, true, u"收益=:1050", u"", 6},
    {"FeedsAnEmptyLine", u"1050\n\n1102.5", 5, 5, IMR_DOCUMENTFEED, true, u"", u"", 0},
    // The reach ends inside the pair before it, which stays out.
    {"FeedsNoSplitSurrogatePair", u"𠀀" + std::u16string(999, u'x') + u"ab", 1001, 1001, IMR_DOCUMENTFEED, true,
     std::u16string(999, u'x') + u"ab", u"", 1998},
};

INSTANTIATE_TEST_SUITE_P(Requests, ReconvertAndFeed, ::testing::ValuesIn(kContexts),
                         testing::case_names(kContexts, [](const ContextCase& c) { return std::string(c.name); }));

TEST(ReconvertAndFeed, ALongLineIsOfferedAsFarAsTheReachAroundTheSelection) {
  Fixture f;
  // The selection 2505..2508 sits in the middle of a 5000-unit line. 1000 units are offered on
  // each side, so the string has 2003 units and the selection starts 1000 units, 2000 bytes, in.
  f.editor.set_text(u"1050\n" + std::u16string(5000, u'9') + u"\n1102.5");
  f.editor.set_caret(5 + 2500, 5 + 2503);
  const Reconvert answer = request(f, IMR_RECONVERTSTRING);
  EXPECT_EQ(answer.text.size(), 1000u + 3u + 1000u);
  EXPECT_EQ(answer.comp_offset, 2000u);
  EXPECT_EQ(answer.composition, u"999");
}

TEST(ReconvertAndFeed, TooSmallAStructureGetsNoAnswer) {
  Fixture f;
  f.editor.set_text(u"1050");
  f.editor.set_caret(0, 2);
  RECONVERTSTRING form{};
  // dwSize covers only the header and leaves no room for a string, so the request gets 0.
  form.dwSize = sizeof form;
  EXPECT_EQ(f.send(WM_IME_REQUEST, IMR_RECONVERTSTRING, reinterpret_cast<LPARAM>(&form)), 0);
}

TEST(ReconvertAndFeed, NoReconversionDuringAComposition) {
  Fixture f;
  f.editor.set_text(u"1050");
  f.start();
  // The selection is made after the composition starts, so only the ongoing composition refuses
  // the request.
  f.editor.set_caret(0, 2);
  EXPECT_EQ(f.send(WM_IME_REQUEST, IMR_RECONVERTSTRING, 0), 0);
}

TEST(ConfirmReconversion, SelectsWhatTheInputMethodReconverts) {
  Fixture f;
  f.editor.set_text(u"1050\n第2年收益=:1102.5");
  f.editor.set_caret(5 + 1, 5 + 3);  // "2年"
  Reconvert answer = request(f, IMR_RECONVERTSTRING);
  ASSERT_NE(answer.size, 0);
  auto* form = reinterpret_cast<RECONVERTSTRING*>(answer.bytes.data());
  // The input method takes the whole word "收益" instead.
  form->dwCompStrOffset = 3 * sizeof(char16_t);
  form->dwCompStrLen = 2;
  EXPECT_EQ(f.send(WM_IME_REQUEST, IMR_CONFIRMRECONVERTSTRING, reinterpret_cast<LPARAM>(form)), TRUE);
  EXPECT_EQ(f.editor.selected_text(), u"收益");
  // Its composition then replaces that word, as one step.
  f.start();
  f.preedit(u"收益", 2);
  f.result(u"利润");
  f.end();
  EXPECT_EQ(f.editor.document().text(), u"1050\n第2年利润=:1102.5");
}

TEST(ConfirmReconversion, RefusesARangeOutsideTheOfferedText) {
  Fixture f;
  f.editor.set_text(u"1050");
  f.editor.set_caret(0, 2);
  RECONVERTSTRING unasked{};
  unasked.dwSize = sizeof unasked;
  // The never-offered form has an empty string, so any range is outside it and is refused. The
  // refusal leaves the selection "10" from set_caret(0, 2).
  EXPECT_EQ(f.send(WM_IME_REQUEST, IMR_CONFIRMRECONVERTSTRING, reinterpret_cast<LPARAM>(&unasked)), FALSE);
  Reconvert answer = request(f, IMR_RECONVERTSTRING);
  auto* form = reinterpret_cast<RECONVERTSTRING*>(answer.bytes.data());
  form->dwCompStrOffset = 3 * sizeof(char16_t);
  // Units 3 and 4 would run past the end of "1050", which is 4 units long.
  form->dwCompStrLen = 2;  // past "1050"'s end
  EXPECT_EQ(f.send(WM_IME_REQUEST, IMR_CONFIRMRECONVERTSTRING, reinterpret_cast<LPARAM>(form)), FALSE);
  EXPECT_EQ(f.editor.selected_text(), u"10");
}

}  // namespace
}  // namespace fuli
