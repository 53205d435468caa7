// SPDX-License-Identifier: GPL-3.0-or-later
// Long texts in the window: a key press in a field, the unit box or the pane
// that holds a one-line text of N characters (laid out and painted), reading
// the unit box's text as the commands do, and Calculate for 3 periods with a
// unit text of N characters (until the pane is painted). Digits only: a line
// with no blank is the worst case of wrapping and of word moves. The pane's
// keys: typing at the end and in the middle, Backspace, Ctrl+End after
// Ctrl+Home, and Page Down.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include "tform1.h"
#include "window_layer.h"

namespace {

std::unique_ptr<fuli::TForm1> shown_form() {
  auto form = std::make_unique<fuli::TForm1>();
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get())) qWarning("the main window was not shown");
  return form;
}

// The key pressed in a field or the unit box holding a long text.
enum class Edit {
  TypeAtEnd,         // a digit with the caret at the end
  TypeInMiddle,      // a digit with the caret in the middle
  Backspace,         // Backspace at the end
  EndAfterHome,      // End, with the caret at the start
  WordAfterHome,     // Ctrl+Right, with the caret at the start: a word of N digits
  SelectAllThenKey,  // Ctrl+A, then a digit over the whole text
};

// Presses the edit's key in `control`, whose edit part is `editor`, and
// waits for the paint; only the key and its paint are timed.
void time_edits(benchmark::State& state, QWidget* control, fuli::LineEditor* editor, Edit edit) {
  // The editor alone holds the text, as after typing or pasting it: a copy
  // kept here would make the first edit copy the whole text.
  const auto set_text = [&] { editor->setText(QString(state.range(0), u'7')); };
  set_text();
  control->setFocus();
  if (edit == Edit::TypeInMiddle) editor->setCursorPosition(state.range(0) / 2);
  QCoreApplication::processEvents();
  for (auto _ : state) {
    if (edit == Edit::EndAfterHome || edit == Edit::WordAfterHome ||
        edit == Edit::SelectAllThenKey) {
      state.PauseTiming();
      if (edit != Edit::SelectAllThenKey) editor->home(false);
      else set_text();
      QCoreApplication::processEvents();
      state.ResumeTiming();
    }
    switch (edit) {
      case Edit::TypeAtEnd:
      case Edit::TypeInMiddle: QTest::keyClick(control, Qt::Key_5); break;
      case Edit::Backspace: QTest::keyClick(control, Qt::Key_Backspace); break;
      case Edit::EndAfterHome: QTest::keyClick(control, Qt::Key_End); break;
      case Edit::WordAfterHome: QTest::keyClick(control, Qt::Key_Right, Qt::ControlModifier); break;
      case Edit::SelectAllThenKey:
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(control, Qt::Key_5);
        break;
    }
    QCoreApplication::processEvents();
  }
}

void FieldKeyPress(benchmark::State& state, Edit edit) {
  auto form = shown_form();
  time_edits(state, form->Edit1, form->Edit1, edit);
}

void UnitBoxKeyPress(benchmark::State& state, Edit edit) {
  auto form = shown_form();
  time_edits(state, form->ComboBox1, form->ComboBox1->lineEdit(), edit);
}

// What a Calculate pays for the unit box's text before it runs.
void ReadLongUnit(benchmark::State& state) {
  auto form = shown_form();
  form->ComboBox1->setEditText(QString(state.range(0), u'7'));
  for (auto _ : state)
    benchmark::DoNotOptimize(form->window_layer().read_text(fuli::Control::Unit));
}

// The pane holding one line of N digits, focused, its caret at `caret`.
std::unique_ptr<fuli::TForm1> pane_form(benchmark::State& state, qsizetype caret) {
  auto form = shown_form();
  form->Memo1->set_text(QString(state.range(0), u'7'));
  form->Memo1->set_caret(caret);
  form->Memo1->setFocus();
  QCoreApplication::processEvents();
  return form;
}

// Presses the keys once an iteration and waits for the paint.
void time_pane_keys(benchmark::State& state, fuli::ResultsPane* pane,
                    std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys) {
  for (auto _ : state) {
    for (const auto& [key, modifiers] : keys) QTest::keyClick(pane, key, modifiers);
    QCoreApplication::processEvents();
  }
}

void PaneKeyPress(benchmark::State& state) {
  auto form = pane_form(state, state.range(0));
  time_pane_keys(state, form->Memo1, {{Qt::Key_5, Qt::NoModifier}});
}

void PaneKeyPressMiddle(benchmark::State& state) {
  auto form = pane_form(state, state.range(0) / 2);
  time_pane_keys(state, form->Memo1, {{Qt::Key_5, Qt::NoModifier}});
}

void PaneBackspace(benchmark::State& state) {
  auto form = pane_form(state, state.range(0) / 2);
  time_pane_keys(state, form->Memo1, {{Qt::Key_Backspace, Qt::NoModifier}});
}

void PaneHomeEnd(benchmark::State& state) {
  auto form = pane_form(state, state.range(0));
  time_pane_keys(state, form->Memo1,
                 {{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier}});
}

void PanePageDown(benchmark::State& state) {
  auto form = pane_form(state, 0);
  time_pane_keys(state, form->Memo1, {{Qt::Key_PageDown, Qt::NoModifier}});
}

void CalculateLongUnit(benchmark::State& state) {
  auto form = shown_form();
  form->Edit1->setText(QStringLiteral("1000"));
  form->Edit2->setText(QStringLiteral("0.05"));
  form->Edit3->setText(QStringLiteral("3"));
  form->ComboBox1->setEditText(QString(state.range(0), u'7'));
  QCoreApplication::processEvents();
  for (auto _ : state) {
    form->BitBtn3->click();
    QCoreApplication::processEvents();
  }
}

// The fields and the unit box up to 10 MB, where a key press must stay under
// 50 ms.
void editor_texts(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(100'000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)
      ->Iterations(20);
}
// The pane lays out only what it shows: 10^7 characters too.
void pane_texts(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(100'000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)
      ->Iterations(3);
}
BENCHMARK_CAPTURE(FieldKeyPress, type_at_end, Edit::TypeAtEnd)->Apply(editor_texts);
BENCHMARK_CAPTURE(FieldKeyPress, type_in_middle, Edit::TypeInMiddle)->Apply(editor_texts);
BENCHMARK_CAPTURE(FieldKeyPress, backspace, Edit::Backspace)->Apply(editor_texts);
BENCHMARK_CAPTURE(FieldKeyPress, end_after_home, Edit::EndAfterHome)->Apply(editor_texts);
BENCHMARK_CAPTURE(FieldKeyPress, word_after_home, Edit::WordAfterHome)->Apply(editor_texts);
BENCHMARK_CAPTURE(FieldKeyPress, select_all_then_key, Edit::SelectAllThenKey)
    ->Apply(editor_texts);
BENCHMARK_CAPTURE(UnitBoxKeyPress, type_at_end, Edit::TypeAtEnd)->Apply(editor_texts);
BENCHMARK_CAPTURE(UnitBoxKeyPress, type_in_middle, Edit::TypeInMiddle)->Apply(editor_texts);
BENCHMARK_CAPTURE(UnitBoxKeyPress, backspace, Edit::Backspace)->Apply(editor_texts);
BENCHMARK_CAPTURE(UnitBoxKeyPress, end_after_home, Edit::EndAfterHome)->Apply(editor_texts);
BENCHMARK_CAPTURE(UnitBoxKeyPress, select_all_then_key, Edit::SelectAllThenKey)
    ->Apply(editor_texts);
BENCHMARK(ReadLongUnit)->Apply(editor_texts);
BENCHMARK(PaneKeyPress)->Apply(pane_texts);
BENCHMARK(PaneKeyPressMiddle)->Apply(pane_texts);
BENCHMARK(PaneBackspace)->Apply(pane_texts);
BENCHMARK(PaneHomeEnd)->Apply(pane_texts);
BENCHMARK(PanePageDown)->Apply(pane_texts);
BENCHMARK(CalculateLongUnit)->Apply(pane_texts);

}  // namespace
