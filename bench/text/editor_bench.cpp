// SPDX-License-Identifier: GPL-3.0-or-later
// The editor and its rows on a results pane of 2,000,000 lines and on a
// line of 10^7 characters: Enter and a paste of 10^5 lines near the top, a
// key in the long line with the caret's x found again, and Up and Down
// through rows.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "fuli/text/editor.h"
#include "fuli/text/measure.h"
#include "fuli/text/rows.h"

namespace fuli::text {
namespace {

// A font of fixed advances: 7 px, and 14 px for CJK characters.
class FixedMeasure : public Measure {
 public:
  double width(std::u16string_view run) const override {
    double sum = 0;
    for (const char16_t c : run) sum += advance(c);
    return sum;
  }
  double advance(char32_t c) const override { return c >= 0x3000 && c <= 0x9FFF ? 14 : 7; }
};

// A clipboard holding one text.
class HeldText : public Clipboard {
 public:
  explicit HeldText(std::u16string text) : text_(std::move(text)) {}
  std::u16string read() override { return text_; }
  void write(std::u16string_view text) override { text_ = text; }

 private:
  std::u16string text_;
};

struct Pane {
  explicit Pane(std::u16string_view text) : rows(editor.document(), measure) {
    rows.set_width(600);
    editor.set_rows(&rows);
    editor.set_page_rows(30);
    editor.set_text(text);
  }
  FixedMeasure measure;
  Editor editor{Lines::Many};
  Rows rows;
};

// "第1年收益=:1157.625" and on, as the results pane shows them.
std::u16string result_lines(int count) {
  std::u16string text;
  for (int year = 1; year <= count; ++year) {
    text += u"第";
    for (const char c : std::to_string(year)) text += char16_t(c);
    text += u"年收益=:1157.625\n";
  }
  return text;
}

std::u16string two_million_lines() { return result_lines(2'000'000); }

// The first edit there brings the text's gap near the top, outside the timing.
void BM_EnterNearTheTopOfTwoMillionLines(benchmark::State& state) {
  Pane pane(two_million_lines());
  pane.editor.set_caret(pane.editor.document().line_start(100) + 3);
  pane.editor.run(Command::InsertLineBreak);
  for (auto _ : state) pane.editor.run(Command::InsertLineBreak);
  state.counters["rows"] = double(pane.rows.total_rows());
}
BENCHMARK(BM_EnterNearTheTopOfTwoMillionLines);

// Each paste is undone outside the timing, so every one meets the same text
// with the gap near the top.
void BM_PasteOfLinesAtTheTopOfTwoMillionLines(benchmark::State& state) {
  Pane pane(two_million_lines());
  HeldText clipboard(result_lines(100'000));
  pane.editor.set_clipboard(&clipboard);
  pane.editor.type(u"7");
  for (auto _ : state) {
    pane.editor.set_caret(0);
    pane.editor.run(Command::Paste);
    state.PauseTiming();
    pane.editor.run(Command::Undo);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PasteOfLinesAtTheTopOfTwoMillionLines)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_KeyInALineOfTenMillionCharacters(benchmark::State& state) {
  Pane pane(std::u16string(10'000'000, u'7'));
  pane.editor.set_caret(5'000'000);
  for (auto _ : state) {
    pane.editor.type(u"1");
    benchmark::DoNotOptimize(pane.rows.x_of(pane.editor.caret()));
  }
}
BENCHMARK(BM_KeyInALineOfTenMillionCharacters);

void BM_DownAndUpThroughTwoMillionLines(benchmark::State& state) {
  Pane pane(two_million_lines());
  pane.editor.set_caret(pane.editor.document().line_start(1'000'000) + 5);
  for (auto _ : state) {
    pane.editor.run(Command::MoveNextLine);
    pane.editor.run(Command::MovePreviousLine);
  }
}
BENCHMARK(BM_DownAndUpThroughTwoMillionLines);

void BM_PageDownThroughWrappedLines(benchmark::State& state) {
  std::u16string text;
  for (int line = 0; line < 20'000; ++line) text += u"a long line of words that wraps at the pane's width, and then some more words\n";
  Pane pane(text);
  for (auto _ : state) {
    pane.editor.run(Command::MoveNextPage);
    if (pane.editor.caret() == pane.editor.document().size()) pane.editor.set_caret(0);
  }
}
BENCHMARK(BM_PageDownThroughWrappedLines);

}  // namespace
}  // namespace fuli::text
