// SPDX-License-Identifier: GPL-3.0-or-later
// The text engine on a results pane of 2,000,000 lines: what a key, a
// Backspace, a line break and a paste near the top cost, the first edit
// after a jump from the end, Calculate appending a million lines, and
// finding lines.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "fuli/text/document.h"

namespace fuli::text {
namespace {

constexpr Position kLines = 2'000'000;

// "第123456年收益=:1157.625", as the results pane shows them.
std::u16string result_line(Position year) {
  std::u16string line = u"第";
  for (const char c : std::to_string(year)) line += char16_t(c);
  return line + u"年收益=:1157.625";
}

std::u16string result_lines(Position first, Position count) {
  std::u16string text;
  for (Position year = first; year < first + count; ++year) text += result_line(year) + u'\n';
  return text;
}

const std::u16string& two_million_lines() {
  static const std::u16string text = result_lines(1, kLines);
  return text;
}

// The full pane with the gap already near the top, as after a first key there.
Document pane_edited_near_the_top(Position line) {
  Document text;
  text.set(two_million_lines());
  text.insert(text.line_start(line), u"x");
  text.erase(text.line_start(line), 1);
  return text;
}

void BM_KeyNearTheTop(benchmark::State& state) {
  Document text = pane_edited_near_the_top(100);
  Position caret = text.line_start(100) + 3;
  for (auto _ : state) text.insert(caret++, u"7");
}
BENCHMARK(BM_KeyNearTheTop);

void BM_BackspaceNearTheTop(benchmark::State& state) {
  Document text = pane_edited_near_the_top(100);
  const Position caret = text.line_start(100);
  for (auto _ : state) text.erase(caret - 1, 1);
}
BENCHMARK(BM_BackspaceNearTheTop);

void BM_LineBreakNearTheTop(benchmark::State& state) {
  Document text = pane_edited_near_the_top(100);
  const Position caret = text.line_start(100) + 3;
  for (auto _ : state) text.insert(caret, u"\n");
}
BENCHMARK(BM_LineBreakNearTheTop);

// The caret jumps from the end to the top: the first key there moves the
// whole text across the gap.
void BM_FirstKeyAfterAJumpFromTheEnd(benchmark::State& state) {
  Document text;
  text.set(two_million_lines());
  for (auto _ : state) {
    state.PauseTiming();
    text.append(u"x");
    text.erase(text.size() - 1, 1);
    state.ResumeTiming();
    text.insert(text.line_start(5), u"7");
  }
}
BENCHMARK(BM_FirstKeyAfterAJumpFromTheEnd)->Unit(benchmark::kMillisecond);

// 100,000 lines pasted at the top while the gap is at the end.
void BM_PasteOfLinesAtTheTop(benchmark::State& state) {
  const std::u16string pasted = result_lines(1, 100'000);
  Document text;
  text.set(two_million_lines());
  for (auto _ : state) {
    state.PauseTiming();
    text.set(two_million_lines());
    state.ResumeTiming();
    text.insert(text.line_start(5), pasted);
  }
}
BENCHMARK(BM_PasteOfLinesAtTheTop)->Unit(benchmark::kMillisecond);

// Calculate writes its lines in batches straight into the text.
std::vector<std::u16string> million_lines_in_batches(Position batch) {
  std::vector<std::u16string> batches;
  for (Position first = 0; first < 1'000'000; first += batch) batches.push_back(result_lines(first, batch));
  return batches;
}

void BM_AppendAMillionLinesInBatches(benchmark::State& state) {
  const std::vector<std::u16string> batches = million_lines_in_batches(state.range(0));
  for (auto _ : state) {
    Document text;
    for (const std::u16string& lines : batches) {
      text.append_written(Position(lines.size()), [&](char16_t* out) {
        lines.copy(out, lines.size());
        return Position(lines.size());
      });
    }
    benchmark::DoNotOptimize(text.line_count());
  }
}
BENCHMARK(BM_AppendAMillionLinesInBatches)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

// The floor for the appends: the same batches onto a plain string, which
// grows and copies as the gap buffer does but keeps no line lengths.
void BM_AppendAMillionLinesToAString(benchmark::State& state) {
  const std::vector<std::u16string> batches = million_lines_in_batches(state.range(0));
  for (auto _ : state) {
    std::u16string text;
    for (const std::u16string& lines : batches) text += lines;
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_AppendAMillionLinesToAString)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_LineOfAPosition(benchmark::State& state) {
  Document text;
  text.set(two_million_lines());
  std::mt19937_64 random(1);
  for (auto _ : state) benchmark::DoNotOptimize(text.line_of(Position(random() % size_t(text.size()))));
}
BENCHMARK(BM_LineOfAPosition);

void BM_StartOfALine(benchmark::State& state) {
  Document text;
  text.set(two_million_lines());
  std::mt19937_64 random(2);
  for (auto _ : state) benchmark::DoNotOptimize(text.line_start(Position(random() % size_t(kLines))));
}
BENCHMARK(BM_StartOfALine);

}  // namespace
}  // namespace fuli::text
