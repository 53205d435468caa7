// The editor and its rows on a results pane of 2,000,000 lines and on a
// line of 10^7 characters: Enter near the top, a key in the long line with
// the caret's x found again, and Up and Down through rows.
#include <benchmark/benchmark.h>

#include <string>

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

std::u16string two_million_lines() {
  std::u16string text;
  for (int year = 1; year <= 2'000'000; ++year) {
    text += u"第";
    for (const char c : std::to_string(year)) text += char16_t(c);
    text += u"年收益=:1157.625\n";
  }
  return text;
}

void BM_EnterNearTheTopOfTwoMillionLines(benchmark::State& state) {
  Pane pane(two_million_lines());
  pane.editor.set_caret(pane.editor.document().line_start(100) + 3);
  for (auto _ : state) pane.editor.run(Command::InsertLineBreak);
  state.counters["rows"] = double(pane.rows.total_rows());
}
BENCHMARK(BM_EnterNearTheTopOfTwoMillionLines);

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
