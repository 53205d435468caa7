// SPDX-License-Identifier: GPL-3.0-or-later
// Caret stops on long texts: Ctrl+Right through a number of ten million
// digits (a field or the pane holding a pasted run, and a line of the pane's
// document, Ctrl+Left and a double click there too), character steps through
// a million mixed Chinese and emoji clusters, and word steps in the last line
// of a results pane of 2,000,000 lines.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "fuli/text/boundaries.h"
#include "fuli/text/document.h"

namespace fuli::text {
namespace {

void BM_NextWordThroughTenMillionDigits(benchmark::State& state) {
  const std::u16string digits(10'000'000, u'7');
  for (auto _ : state) benchmark::DoNotOptimize(next_word(digits, 0));
}
BENCHMARK(BM_NextWordThroughTenMillionDigits)->Unit(benchmark::kMillisecond);

void BM_PreviousWordThroughTenMillionDigits(benchmark::State& state) {
  const std::u16string digits(10'000'000, u'7');
  for (auto _ : state) benchmark::DoNotOptimize(previous_word(digits, 10'000'000));
}
BENCHMARK(BM_PreviousWordThroughTenMillionDigits)->Unit(benchmark::kMillisecond);

// The pane's document steps read the line, not the window around the caret.
Document document_of_digits_line() {
  Document document;
  document.set(u"第1年收益=:1050\n" + std::u16string(10'000'000, u'7') + u"\n第2年收益=:1102.5\n");
  return document;
}

void BM_DocumentWordStepsThroughTenMillionDigits(benchmark::State& state) {
  const Document document = document_of_digits_line();
  const Position start = document.line_start(1);
  const Position end = document.line_end(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(next_word(document, start));
    benchmark::DoNotOptimize(previous_word(document, end));
  }
}
BENCHMARK(BM_DocumentWordStepsThroughTenMillionDigits)->Unit(benchmark::kMillisecond);

void BM_DocumentWordAtInTenMillionDigits(benchmark::State& state) {
  const Document document = document_of_digits_line();
  const Position middle = document.line_start(1) + 5'000'000;
  for (auto _ : state) benchmark::DoNotOptimize(word_at(document, middle));
}
BENCHMARK(BM_DocumentWordAtInTenMillionDigits)->Unit(benchmark::kMillisecond);

// A million clusters: ideographs, digits, emoji with a skin tone, flags, a
// ZWJ family and a letter with a combining mark.
std::u16string mixed_clusters(Position count) {
  const std::array<std::u16string_view, 8> clusters{
      u"第", u"年", u"1", u"\U0001F600", u"\U0001F44D\U0001F3FD", u"\U0001F1E8\U0001F1F3",
      u"\U0001F468\u200D\U0001F469\u200D\U0001F467", u"e\u0301"};
  std::u16string text;
  for (Position i = 0; i < count; ++i) text += clusters[i % clusters.size()];
  return text;
}

void BM_NextGraphemeThroughAMillionClusters(benchmark::State& state) {
  const std::u16string text = mixed_clusters(1'000'000);
  Position steps = 0;
  for (auto _ : state) {
    steps = 0;
    for (Position pos = 0; pos < static_cast<Position>(text.size()); pos = next_grapheme(text, pos)) ++steps;
    benchmark::DoNotOptimize(steps);
  }
  state.counters["clusters"] = static_cast<double>(steps);
  state.SetItemsProcessed(state.iterations() * steps);
}
BENCHMARK(BM_NextGraphemeThroughAMillionClusters)->Unit(benchmark::kMillisecond);

void BM_PreviousGraphemeThroughAMillionClusters(benchmark::State& state) {
  const std::u16string text = mixed_clusters(1'000'000);
  Position steps = 0;
  for (auto _ : state) {
    steps = 0;
    for (Position pos = static_cast<Position>(text.size()); pos > 0; pos = previous_grapheme(text, pos)) ++steps;
    benchmark::DoNotOptimize(steps);
  }
  state.SetItemsProcessed(state.iterations() * steps);
}
BENCHMARK(BM_PreviousGraphemeThroughAMillionClusters)->Unit(benchmark::kMillisecond);

// Ctrl+Right and Ctrl+Left in the last of 2,000,000 result lines.
void BM_WordStepsInADocumentOfMillionsOfLines(benchmark::State& state) {
  std::u16string text;
  for (int line = 0; line < 2'000'000; ++line) text += u"第123456年收益=:1157.625\n";
  Document document;
  document.set(text);
  const Position last_line = document.line_start(document.line_count() - 2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(next_word(document, last_line));
    benchmark::DoNotOptimize(previous_word(document, last_line + 10));
  }
}
BENCHMARK(BM_WordStepsInADocumentOfMillionsOfLines);

}  // namespace
}  // namespace fuli::text
