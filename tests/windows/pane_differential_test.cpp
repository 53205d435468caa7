// SPDX-License-Identifier: GPL-3.0-or-later
// The results pane held to Windows' own multi-line edit control: both, of the
// same size and font, take the same seeded random steps (keys with the
// characters TranslateMessage makes of them, typed text, clicks, Shift+clicks,
// double clicks and drags at characters, EM_SETSEL and EM_REPLACESEL) and must
// hold the same text and selection after each one, and answer the edit
// control's questions about lines and the selection alike.
//
// FULI_PANE_DIFF_SEQUENCES=N runs N sequences (seeds 1 to N); the build sets
// it from FULI_PANE_DIFF_SEQUENCES. FULI_PANE_DIFF_SEED=S runs the sequence
// of seed S alone. A failure names its seed and lists the steps up to it;
// FULI_PANE_DIFF_TRACE=1 also prints each step with both states after it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "pane_steps.h"
#include "pane_subject.h"

using namespace fuli::test;

namespace {

constexpr int kStepsPerSequence = 60;
constexpr unsigned kDefaultSequences = 6;

unsigned environment_number(const char* name, unsigned otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : otherwise;
}

std::vector<unsigned> seeds() {
  if (const unsigned seed = environment_number("FULI_PANE_DIFF_SEED", 0); seed != 0) return {seed};
  std::vector<unsigned> all;
  for (unsigned seed = 1; seed <= environment_number("FULI_PANE_DIFF_SEQUENCES", kDefaultSequences); ++seed)
    all.push_back(seed);
  return all;
}

std::string described(const PaneState& state) {
  return quoted(state.text) + " selection " + std::to_string(state.selection_start) + " to " +
         std::to_string(state.selection_end);
}

// What a program asking by message learns of the box: the selection's
// indexes, the line count, the lines of the selection's start and of the
// caret.
std::string message_answers(HWND box) {
  DWORD start = 0;
  DWORD end = 0;
  const LRESULT selection = SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  std::string out = "EM_GETSEL " + std::to_string(selection) + " (" + std::to_string(start) + ", " +
                    std::to_string(end) + ")";
  out += ", EM_GETLINECOUNT " + std::to_string(SendMessageW(box, EM_GETLINECOUNT, 0, 0));
  out += ", EM_LINEFROMCHAR(-1) " + std::to_string(SendMessageW(box, EM_LINEFROMCHAR, WPARAM(-1), 0));
  out += ", EM_LINEINDEX(-1) " + std::to_string(SendMessageW(box, EM_LINEINDEX, WPARAM(-1), 0));
  return out;
}

// A sequence starts from an empty box or from a run's lines.
std::wstring starting_text(std::mt19937& random) {
  if (std::uniform_int_distribution<int>(0, 1)(random) == 0) return L"";
  return L"第1年收益=:1050\n第2年收益=:1102.5\n第3年收益=:1157.625\n3年总计收益=:3310.125\n";
}

// Whether the edit control's index `index` of `text` (in the engine's form)
// stands between the CR and the LF of a line break.
bool inside_a_line_break(const std::wstring& text, std::size_t index) {
  std::size_t at = 0;
  for (const wchar_t unit : text) {
    if (unit == L'\n' && at + 1 == index) return true;
    at += unit == L'\n' ? 2 : 1;
  }
  return false;
}

bool is_vertical(UINT key) { return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT; }
bool is_horizontal_or_deletion(UINT key) {
  return key == VK_LEFT || key == VK_RIGHT || key == VK_BACK || key == VK_DELETE;
}
// Whether `position` stands inside a grapheme cluster of more than one code
// unit: before a combining mark or within a surrogate pair.
bool inside_a_cluster(const std::wstring& text, std::size_t position) {
  if (position == 0 || position >= text.size()) return false;
  const wchar_t unit = text[position];
  return unit == L'\u0301' || (unit >= 0xDC00 && unit <= 0xDFFF);
}
// Whether a selection end of `state` is at a cluster of more than one code
// unit, or next to one.
bool next_to_a_cluster(const PaneState& state) {
  auto close_to = [&state](std::size_t position) {
    for (const std::size_t at : {position - 1, position, position + 1, position + 2})
      if (inside_a_cluster(state.text, at)) return true;
    return false;
  };
  return close_to(state.selection_start) || close_to(state.selection_end);
}

// Where the pane is meant to differ from Windows' edit control (as Wine gives
// it), with the reason; nullptr where the two must agree. The edit control
// then takes the pane's state, so that the rest of the sequence still
// compares.
const char* intended_difference(const Step& step, const PaneState& before, const PaneState& control,
                                const PaneState& pane) {
  if (inside_a_cluster(control.text, control.selection_start) || inside_a_cluster(control.text, control.selection_end))
    return "the control's caret or selection stops between the code units of a grapheme cluster; the pane's "
           "never does";
  if (step.kind == StepKind::DoubleClick)
    return "a double click selects a word by the text engine's one word rule; the control's words end at blanks only";
  if ((step.kind == StepKind::Click || step.kind == StepKind::Drag) &&
      (inside_a_cluster(before.text, step.position) || inside_a_cluster(before.text, step.to)))
    return "a click or drag at a point within a grapheme cluster puts the pane's caret at one of its edges; the "
           "control's caret may stand between its code units";
  if (step.kind == StepKind::Message && step.message == EM_SETSEL &&
      (inside_a_line_break(before.text, step.position) || inside_a_line_break(before.text, step.to)))
    return "EM_SETSEL at an index between a line break's CR and LF puts the control's caret inside the break; "
           "the pane's goes before it";
  if (step.kind != StepKind::Key) return nullptr;
  if (step.ctrl && (step.key == VK_LEFT || step.key == VK_RIGHT || step.key == VK_BACK || step.key == VK_DELETE))
    return "word moves and deletions follow the text engine's one word rule (a word ends at punctuation too); "
           "the control's words end at blanks only, and its Ctrl+Delete deletes to the row's end";
  const bool selection = before.selection_start != before.selection_end;
  if (selection && !step.shift && (step.key == VK_LEFT || step.key == VK_RIGHT))
    return "Left or Right with a selection collapses it to that side, as in fuli's pane on Linux; Wine's control "
           "moves one character from the caret";
  if (!selection && step.shift && step.key == VK_DELETE)
    return "Shift+Delete is Cut, which cuts nothing without a selection; Wine's control deletes the character "
           "before the caret";
  if (step.ctrl && is_vertical(step.key))
    return "Ctrl with Up, Down, PgUp or PgDn is no command in the pane, as in its key table on Linux; "
           "Wine's control takes them as without Ctrl";
  if (!step.ctrl && is_vertical(step.key)) {
    const bool up = step.key == VK_UP || step.key == VK_PRIOR;
    if (up ? pane.selection_start == 0 : pane.selection_end == pane.text.size())
      return "Up on the first row and PgUp on the first page go to the text's start, Down on the last row and "
             "PgDn on the last page to its end, as in fuli's pane on Linux; Wine's control keeps the column";
  }
  if (step.ctrl && step.key == 'A')
    return "Ctrl+A selects the whole text, as in fuli's pane on Linux; Wine's multi-line control takes no Ctrl+A";
  if (step.ctrl && step.key == 'Z')
    return "Undo goes back step by step through the pane's history; the control keeps one step, which Undo "
           "toggles";
  if (is_horizontal_or_deletion(step.key) && next_to_a_cluster(before))
    return "the pane's caret moves over and deletes whole grapheme clusters (a letter with its combining accent, "
           "a surrogate pair); the control moves over code units";
  return nullptr;
}

// The top-level window both boxes stand in, and the pane's font: 8 points of
// Microsoft Sans Serif at 96 pixels per inch.
class Host {
 public:
  Host()
      : window_(CreateWindowExW(0, L"STATIC", L"pane differential", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                kPaneWidth + 40, kPaneHeight + 60, nullptr, nullptr, GetModuleHandleW(nullptr),
                                nullptr)),
        font_(CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Microsoft Sans Serif")) {}
  ~Host() {
    DestroyWindow(window_);
    DeleteObject(font_);
  }
  HWND window() const { return window_; }
  HFONT font() const { return font_; }

 private:
  HWND window_;
  HFONT font_;
};

struct Pair {
  const char* name;
  std::unique_ptr<PaneSubject> (*make_subject)(HWND parent, HFONT font);
  bool intended_differences;
};

// Two edit controls must agree step for step, with no difference allowed:
// the steps reach both alike, whatever either does with them.
const Pair kPairs[] = {{"ResultsPane", make_results_pane, true},
                       {"EditControlWithItself", make_edit_control, false}};

struct Sequence {
  const Pair* pair;
  unsigned seed;
};

std::vector<Sequence> sequences() {
  std::vector<Sequence> all;
  for (const Pair& pair : kPairs)
    for (const unsigned seed : seeds()) all.push_back({&pair, seed});
  return all;
}

class PaneDifferential : public ::testing::TestWithParam<Sequence> {};

TEST_P(PaneDifferential, HoldsTheEditControlsTextAndSelectionAfterEachStep) {
  const Sequence sequence = GetParam();
  const bool trace = environment_number("FULI_PANE_DIFF_TRACE", 0) != 0;
  Host host;
  std::unique_ptr<PaneSubject> reference = make_edit_control(host.window(), host.font());
  std::unique_ptr<PaneSubject> subject = sequence.pair->make_subject(host.window(), host.font());
  ASSERT_TRUE(host.window() != nullptr && reference->window() != nullptr && subject->window() != nullptr)
      << "no window: the test needs a display";
  std::mt19937 random(sequence.seed);
  const std::wstring start = starting_text(random);
  for (PaneSubject* box : {reference.get(), subject.get()}) box->set_state({start, 0, 0, false});
  std::string steps;
  for (int i = 0; i < kStepsPerSequence; ++i) {
    const PaneState before = reference->state();
    const Step step = next_step(random, before.text.size());
    send_step(step, *subject);
    send_step(step, *reference);
    steps += "  " + std::to_string(i + 1) + ". " + step.description() + "\n";
    PaneState expected = reference->state();
    const PaneState got = subject->state();
    if (trace)
      std::printf("seed %u step %d %s\n  edit control %s\n  subject      %s\n", sequence.seed, i + 1,
                  step.description().c_str(), described(expected).c_str(), described(got).c_str());
    if (got == expected) {
      const std::string expected_answers = message_answers(reference->window());
      const std::string answers = message_answers(subject->window());
      if (answers != expected_answers && sequence.pair->intended_differences && step.kind == StepKind::Key &&
          step.ctrl && step.key == 'Z') {
        // The control selects the text its Undo restored with the caret at
        // its end, the pane with the caret at its start: the caret's line
        // may differ. The control takes the pane's caret.
        steps += "     (intended: after Undo the caret is at the other end of the restored text)\n";
        reference->set_state(got);
        continue;
      }
      ASSERT_EQ(answers, expected_answers) << "seed " << sequence.seed << ", starting from " << quoted(start)
                                           << ", after:\n" << steps << "both hold " << described(got);
      continue;
    }
    if (const char* reason = sequence.pair->intended_differences ? intended_difference(step, before, expected, got) : nullptr) {
      if (trace) std::printf("  intended: %s\n", reason);
      steps += "     (intended: " + std::string(reason) + ")\n";
      reference->set_state(got);
      continue;
    }
    ASSERT_TRUE(got == expected) << "seed " << sequence.seed << ", starting from " << quoted(start) << ", after:\n"
                             << steps << "the edit control holds " << described(expected) << "\nthe subject holds "
                             << described(got);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PaneDifferential, ::testing::ValuesIn(sequences()),
                         [](const ::testing::TestParamInfo<Sequence>& info) {
                           return std::string(info.param.pair->name) + "_Seed" + std::to_string(info.param.seed);
                         });

}  // namespace
