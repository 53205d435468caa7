// SPDX-License-Identifier: GPL-3.0-or-later
// The results pane holding 2,000,000 lines of a Calculate run, each case
// timed until the pane is painted again: a character typed, Backspace and
// Enter near the top; the first edit after the caret jumps to a far place
// (and back, by turns); 10^5 lines pasted at the top, into the pane as a
// Calculate leaves it and again after that; Ctrl+A, Shift+Down after it,
// and Ctrl+A then a key (the text undone again outside the timing). On X11
// (QT_QPA_PLATFORM=xcb) the selection cases include offering the X11
// selection, which a key replacing it must leave as it was; the offscreen
// platform has none.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "result_lines.h"

namespace {

constexpr qsizetype kLines = 2'000'000;

// A shown window whose pane holds kLines lines, focused, the caret at the
// start of line 10.
std::unique_ptr<fuli::TForm1> full_pane() {
  auto form = std::make_unique<fuli::TForm1>();
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get())) qWarning("the main window was not shown");
  fuli::bench::fill_pane(*form, kLines);
  fuli::ResultsPane* pane = form->Memo1;
  pane->setFocus();
  qsizetype at = 0;
  for (int line = 0; line < 10; ++line) at = qsizetype(pane->text_view().find(u'\n', size_t(at))) + 1;
  pane->set_caret(at);
  QCoreApplication::processEvents();
  return form;
}

void press(fuli::ResultsPane* pane, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(pane, key, modifiers);
  QCoreApplication::processEvents();
}

// A key after the first, which brings the text's gap to the caret: that
// first edit after a jump is PaneLinesFarEdit.
void PaneLinesKey(benchmark::State& state, Qt::Key key) {
  auto form = full_pane();
  press(form->Memo1, key);
  for (auto _ : state) press(form->Memo1, key);
}

// The caret goes back and forth between line 10 and the middle line, and a
// character is typed there.
void PaneLinesFarEdit(benchmark::State& state) {
  auto form = full_pane();
  fuli::ResultsPane* pane = form->Memo1;
  const qsizetype near = pane->caret();
  const qsizetype far = pane->line_bounds(qsizetype(pane->text_view().size()) / 2).first;
  bool to_far = true;
  for (auto _ : state) {
    const qsizetype at = to_far ? far : near;
    pane->set_caret(at);
    press(pane, Qt::Key_5);
    to_far = !to_far;
  }
}

void put_lines_on_clipboard() {
  QString lines;
  for (qsizetype n = 1; n <= 100'000; ++n) lines += fuli::bench::result_line(n) + u'\n';
  QGuiApplication::clipboard()->setText(lines);
}

// Each paste meets the pane as a Calculate leaves it, filled again outside
// the timing.
void PaneLinesPaste(benchmark::State& state) {
  put_lines_on_clipboard();
  for (auto _ : state) {
    state.PauseTiming();
    auto form = full_pane();
    form->Memo1->set_caret(0);
    state.ResumeTiming();
    press(form->Memo1, Qt::Key_V, Qt::ControlModifier);
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
}

// Pastes one after another, each into the text the last one left: when the
// buffer must grow, every character after the caret moves.
void PaneLinesPasteAgain(benchmark::State& state) {
  put_lines_on_clipboard();
  auto form = full_pane();
  for (auto _ : state) {
    form->Memo1->set_caret(0);
    press(form->Memo1, Qt::Key_V, Qt::ControlModifier);
  }
}

void PaneLinesSelectAll(benchmark::State& state) {
  auto form = full_pane();
  for (auto _ : state) press(form->Memo1, Qt::Key_A, Qt::ControlModifier);
}

void PaneLinesShiftDownAfterSelectAll(benchmark::State& state) {
  auto form = full_pane();
  press(form->Memo1, Qt::Key_A, Qt::ControlModifier);
  for (auto _ : state) press(form->Memo1, Qt::Key_Down, Qt::ShiftModifier);
}

void PaneLinesKeyAfterSelectAll(benchmark::State& state) {
  auto form = full_pane();
  fuli::ResultsPane* pane = form->Memo1;
  for (auto _ : state) {
    press(pane, Qt::Key_A, Qt::ControlModifier);
    press(pane, Qt::Key_5);
    state.PauseTiming();
    press(pane, Qt::Key_Z, Qt::ControlModifier);
    state.ResumeTiming();
  }
  if (pane->line_count() != kLines + 1) state.SkipWithError("Undo did not bring the lines back");
}

void few(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)->Iterations(20);
}

BENCHMARK_CAPTURE(PaneLinesKey, type_near_top, Qt::Key_5)->Apply(few);
BENCHMARK_CAPTURE(PaneLinesKey, backspace_near_top, Qt::Key_Backspace)->Apply(few);
BENCHMARK_CAPTURE(PaneLinesKey, enter_near_top, Qt::Key_Return)->Apply(few);
BENCHMARK(PaneLinesFarEdit)->Apply(few);
BENCHMARK(PaneLinesPaste)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PaneLinesPasteAgain)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PaneLinesSelectAll)->Apply(few);
BENCHMARK(PaneLinesShiftDownAfterSelectAll)->Apply(few);
BENCHMARK(PaneLinesKeyAfterSelectAll)->Apply(few);

}  // namespace
