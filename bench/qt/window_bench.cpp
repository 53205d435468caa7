// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the window, not a test: start-up to a shown window, and the time
// from a Calculate click to the filled pane for a given period count.
// Usage: fuli-window-bench PERIODS (run it under /usr/bin/time -v for memory).
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>

#include "tform1.h"

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  QApplication app(argc, argv);
  fuli::TForm1 form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  const qint64 start_up_ms = clock.elapsed();

  const QString periods = argc > 1 ? QString::fromLatin1(argv[1]) : QStringLiteral("1000");
  form.Edit1->setText(QStringLiteral("1000"));
  form.Edit2->setText(QStringLiteral("0.0000001"));
  form.Edit3->setText(periods);
  clock.restart();
  form.BitBtn3->click();
  const qint64 calculate_ms = clock.elapsed();
  clock.restart();
  QCoreApplication::processEvents();  // the first paint of the filled pane
  const qint64 paint_ms = clock.elapsed();
  std::printf("start-up to shown window: %lld ms\n", static_cast<long long>(start_up_ms));
  std::printf("%s periods: calculate to filled pane %lld ms, then first paint %lld ms, %lld lines\n",
              qPrintable(periods), static_cast<long long>(calculate_ms),
              static_cast<long long>(paint_ms), static_cast<long long>(form.Memo1->line_count()));
  return 0;
}
