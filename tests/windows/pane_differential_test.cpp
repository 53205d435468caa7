// The results pane held to Windows' own multi-line edit control: both, of the
// same size and font, take the same seeded random steps (keys with the
// characters TranslateMessage makes of them, typed text, clicks, Shift+clicks,
// double clicks and drags at characters) and must hold the same text and
// selection after each one.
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
constexpr unsigned kDefaultSequences = 20;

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

// A sequence starts from an empty box or from a run's lines.
std::wstring starting_text(std::mt19937& random) {
  if (std::uniform_int_distribution<int>(0, 1)(random) == 0) return L"";
  return L"第1年收益=:1050\r\n第2年收益=:1102.5\r\n第3年收益=:1157.625\r\n3年总计收益=:3310.125\r\n";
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
  int row_height() const {
    HDC device = GetDC(window_);
    HGDIOBJ before = SelectObject(device, font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(device, &metrics);
    SelectObject(device, before);
    ReleaseDC(window_, device);
    return metrics.tmHeight;
  }

 private:
  HWND window_;
  HFONT font_;
};

struct Pair {
  const char* name;
  std::unique_ptr<PaneSubject> (*make_subject)(HWND parent, HFONT font);
};

// Two edit controls must agree step for step: the steps reach both alike,
// whatever either does with them.
const Pair kPairs[] = {{"EditControlWithItself", make_edit_control}};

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
  const int row_height = host.row_height();
  std::unique_ptr<PaneSubject> reference = make_edit_control(host.window(), host.font());
  std::unique_ptr<PaneSubject> subject = sequence.pair->make_subject(host.window(), host.font());
  ASSERT_TRUE(host.window() != nullptr && reference->window() != nullptr && subject->window() != nullptr)
      << "no window: the test needs a display";
  std::mt19937 random(sequence.seed);
  const std::wstring start = starting_text(random);
  for (PaneSubject* box : {reference.get(), subject.get()}) {
    SetWindowTextW(box->window(), start.c_str());
    SendMessageW(box->window(), EM_SETSEL, 0, 0);
  }
  std::string steps;
  for (int i = 0; i < kStepsPerSequence; ++i) {
    const Step step = next_step(random, reference->state().text.size());
    send_step(step, *subject, *reference, row_height);
    send_step(step, *reference, *reference, row_height);
    steps += "  " + std::to_string(i + 1) + ". " + step.description() + "\n";
    const PaneState expected = reference->state();
    const PaneState got = subject->state();
    if (trace)
      std::printf("seed %u step %d %s\n  edit control %s\n  subject      %s\n", sequence.seed, i + 1,
                  step.description().c_str(), described(expected).c_str(), described(got).c_str());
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
