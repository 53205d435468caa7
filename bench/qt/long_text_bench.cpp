// Long texts in the window: a key press typed into a field, the unit box or the
// pane that holds a one-line text of N characters (laid out and painted), and
// Calculate for 3 periods with a unit text of N characters (until the pane is
// painted). Digits only: a line with no blank is the worst case of wrapping.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "tform1.h"

namespace {

std::unique_ptr<fuli::TForm1> shown_form() {
  auto form = std::make_unique<fuli::TForm1>();
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get())) qWarning("the main window was not shown");
  return form;
}

// Types one digit into the focused control and waits for it to be painted.
void time_key_presses(benchmark::State& state, QWidget* control) {
  control->setFocus();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    QTest::keyClick(control, Qt::Key_5);
    QCoreApplication::processEvents();
  }
}

void FieldKeyPress(benchmark::State& state) {
  auto form = shown_form();
  form->Edit1->setText(QString(state.range(0), u'7'));
  time_key_presses(state, form->Edit1);
}

void UnitBoxKeyPress(benchmark::State& state) {
  auto form = shown_form();
  form->ComboBox1->setEditText(QString(state.range(0), u'7'));
  form->ComboBox1->lineEdit()->end(false);
  time_key_presses(state, form->ComboBox1);
}

void PaneKeyPress(benchmark::State& state) {
  auto form = shown_form();
  form->Memo1->setPlainText(QString(state.range(0), u'7'));
  form->Memo1->moveCursor(QTextCursor::End);
  time_key_presses(state, form->Memo1);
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

// 10^5 and 10^6 characters; 10^7 (10 MB) takes the same time per character.
void long_texts(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);
}
BENCHMARK(FieldKeyPress)->Apply(long_texts);
BENCHMARK(UnitBoxKeyPress)->Apply(long_texts);
BENCHMARK(PaneKeyPress)->Apply(long_texts);
BENCHMARK(CalculateLongUnit)->Apply(long_texts);

}  // namespace
