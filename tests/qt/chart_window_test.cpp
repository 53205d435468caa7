// SPDX-License-Identifier: GPL-3.0-or-later
// The chart window on the offscreen platform: its pixels against the chart's
// decimation, the readout, its accessible value and description, saving, and
// the results pane's menu item that opens it.
#include <QAccessible>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <limits>
#include <map>

#include "chart_window.h"
#include "commands.h"
#include "form_test_support.h"
#include "fuli/chart/chart.h"
#include "fuli/chart/svg.h"
#include "fuli/gbk.h"

using namespace fuli;

namespace {

// The largest int64_t, passed as compute_series's second argument by every helper in this file.
constexpr std::int64_t kAll = std::numeric_limits<std::int64_t>::max();
// The pixel test counts a pixel as curve only when it has exactly this color. It is set as the
// palette's Highlight against a white Base, so the two can never be confused.
const QColor kCurve(0, 0, 255);

chart::Series series_of(const char* principal, const char* rate, const char* count) {
  return chart::compute_series(RunInputs{principal, rate, count, "\xC4\xEA", '.'}, kAll);
}

std::unique_ptr<ChartWindow> chart_window(chart::Series series, QSize size) {
  // The callback given to the window ignores its argument.
  auto window = std::make_unique<ChartWindow>(std::move(series), [](std::string_view) {});
  // With delete-on-close off, the unique_ptr stays the only owner even when a test closes the
  // window.
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  // A fixed palette keeps the pixel checks independent of the platform's theme.
  QPalette palette = window->palette();
  palette.setColor(QPalette::Highlight, kCurve);
  palette.setColor(QPalette::Base, Qt::white);
  window->setPalette(palette);
  window->resize(size);
  return window;
}

}  // namespace

class ChartWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void curveColumnsSpanTheDecimatedValues();
  void readoutFollowsKeysAndPointer();
  void accessibleValueIsTheReadout();
  void savesTheSameSvgAsTheCommandLine();
  void savesPng();
  void menuItemEnabledAfterCalculateUntilClear();
  void menuItemOpensTheChartOfThePanesPeriods();
};

// Every pixel column of the plot is drawn from its highest to its lowest
// value: the extents in the picture are the decimation's.
void ChartWindowTest::curveColumnsSpanTheDecimatedValues() {
  // Fifty thousand periods on a 640-pixel-wide window put many points in each pixel column, so the
  // picture depends on the decimation.
  auto window = chart_window(series_of("1", "-2.001", "50000"), QSize(640, 400));
  const chart::ChartScene scene = window->scene();
  const QImage image = window->grab().toImage();
  QCOMPARE(image.size(), QSize(640, 400));
  std::map<int, std::pair<double, double>> extents;  // column's x -> lowest and highest y
  for (const chart::Point& p : scene.curve) {
    // try_emplace seeds a new column with the point's y as both its lowest and highest value. For
    // a column already present it leaves the pair, and the two lines below widen it.
    auto [it, added] = extents.try_emplace(int(p.x), p.y, p.y);
    it->second.first = std::min(it->second.first, p.y);
    it->second.second = std::max(it->second.second, p.y);
  }
  QVERIFY(extents.size() > 500);
  int checked = 0;
  for (const auto& [x, extent] : extents) {
    // Columns at or left of the plot's left edge are skipped, because the axis is drawn there.
    if (x <= int(scene.plot.left)) continue;  // under the value axis
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
      // Scanning downwards, top keeps the first matching row and bottom the last one.
      if (image.pixelColor(x, y) == kCurve) {
        if (top < 0) top = y;
        bottom = y;
      }
    }
    QVERIFY2(top >= 0, qPrintable(QStringLiteral("no curve in column %1").arg(x)));
    // A one-pixel pen lands on the row a coordinate falls in or the one before.
    QVERIFY2(std::abs(top - extent.first) <= 1.5 && std::abs(bottom - extent.second) <= 1.5,
             qPrintable(QStringLiteral("column %1 drawn over %2..%3, not %4..%5")
                            .arg(x).arg(top).arg(bottom).arg(extent.first).arg(extent.second)));
    ++checked;
  }
  QVERIFY(checked > 500);
}

void ChartWindowTest::readoutFollowsKeysAndPointer() {
  auto window = chart_window(series_of("1000", "0.05", "3"), QSize(640, 400));
  window->show();
  // The readout is empty until a key or the pointer selects a period.
  QCOMPARE(window->readout(), QString());
  QTest::keyClick(window.get(), Qt::Key_End);
  // End selects the last period: 1000 × 1.05³ = 1157.625. Left then gives period 2: 1000 × 1.05² =
  // 1102.5.
  QCOMPARE(window->readout(), QStringLiteral("第3年收益=:1157.625"));
  QTest::keyClick(window.get(), Qt::Key_Left);
  QCOMPARE(window->readout(), QStringLiteral("第2年收益=:1102.5"));
  QTest::keyClick(window.get(), Qt::Key_Home);
  QCOMPARE(window->readout_period(), 1);
  const chart::Rect plot = window->scene().plot;
  // The x of period 3 of 3 in the plot, with the pointer placed 10 pixels below the plot's top.
  const int x = int(chart::x_of_period(3, 3, plot));
  QTest::mouseMove(window.get(), QPoint(x, int(plot.top + 10)));
  fuli::test::send_mouse(window.get(), QEvent::MouseMove, QPoint(x, int(plot.top + 10)), Qt::NoButton, Qt::NoButton);
  QCOMPARE(window->readout_period(), 3);
}

void ChartWindowTest::accessibleValueIsTheReadout() {
  auto window = chart_window(series_of("1000", "0.05", "3"), QSize(640, 400));
  window->show();
  QTest::keyClick(window.get(), Qt::Key_Right);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window.get());
  QVERIFY(accessible);
  QCOMPARE(accessible->role(), QAccessible::Chart);
  QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("第3年收益=:1157.625"));
  // The description counts the values and gives the first and the last: 1000 × 1.05 = 1050 and
  // 1000 × 1.05³ = 1157.625.
  QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("3 个值，第一个 1050，最后一个 1157.625"));
}

void ChartWindowTest::savesTheSameSvgAsTheCommandLine() {
  const RunInputs inputs{"1000", "0.05", "3000", "\xC4\xEA", '.'};
  auto window = chart_window(chart::compute_series(inputs, kAll), QSize(300, 200));
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("图表.svg"));
  window->save_to(path);
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // The saved SVG must match what streamed_chart builds at 800 × 480 with the SVG text metrics,
  // even though the window is 300 × 200.
  const std::string expected = chart::svg_of(chart::streamed_chart(inputs, 800, 480, chart::kSvgTextMetrics).scene);
  QCOMPARE(file.readAll().toStdString(), expected);
}

void ChartWindowTest::savesPng() {
  auto window = chart_window(series_of("1000", "0.05", "30"), QSize(300, 200));
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("chart.PNG"));
  window->save_to(path);
  QImage image(path);
  // A PNG, by contrast, is saved at the window's own size.
  QCOMPARE(image.size(), QSize(300, 200));
}

namespace {

// Finds the chart item as the last action of the pane's standard context menu, directly after a
// separator, and returns nullptr otherwise. The menu is deleted on return, so the item's text and
// enabled state are copied into a new action parented to the form, which the form then deletes.
QAction* chart_action(TForm1& form) {
  std::unique_ptr<QMenu> menu(form.Memo1->createStandardContextMenu());
  const auto actions = menu->actions();
  if (actions.size() < 2 || !actions[actions.size() - 2]->isSeparator()) return nullptr;
  QAction* last = actions.back();
  // Kept beyond the menu for the test: the state it had when the menu opened.
  auto* copy = new QAction(last->text(), &form);
  copy->setEnabled(last->isEnabled());
  return copy;
}

void calculate(TForm1& form, const char* principal, const char* rate, const char* count) {
  // Fills the three fields through the window layer, then presses Calculate (BitBtn3) directly.
  form.window_layer().set_field_text(Field::Principal, principal);
  form.window_layer().set_field_text(Field::Rate, rate);
  form.window_layer().set_field_text(Field::PeriodCount, count);
  form.BitBtn3Click();
}

}  // namespace

void ChartWindowTest::menuItemEnabledAfterCalculateUntilClear() {
  auto form = fuli::test::shown_form();
  QAction* item = chart_action(*form);
  QVERIFY(item);
  QCOMPARE(item->text(), QStringLiteral("图表(&G)…"));
  // The item is disabled before any Calculate has run.
  QVERIFY(!item->isEnabled());
  calculate(*form, "1000", "0.05", "3");
  QVERIFY(chart_action(*form)->isEnabled());
  // Pressing Clear (BitBtn2) disables the item again.
  form->BitBtn2Click();
  QVERIFY(!chart_action(*form)->isEnabled());
}

void ChartWindowTest::menuItemOpensTheChartOfThePanesPeriods() {
  auto form = fuli::test::shown_form();
  {
    // The run overflows after period 16383: its error box is closed.
    fuli::test::ModalAnswer answer([](QWidget* box) { box->close(); });
    // A principal of 1 at rate 1 doubles every period, so period 16383 holds 2¹⁶³⁸³ ≈ 5.95E4931,
    // the value the readout shows below.
    calculate(*form, "1", "1", "20000");
    QVERIFY(answer.seen());
  }
  form->open_chart();
  // The chart window is found as a child of the form.
  auto* window = form->findChild<ChartWindow*>();
  QVERIFY(window);
  QVERIFY(window->isVisible());
  QVERIFY2(window->windowTitle().endsWith(QStringLiteral("（溢出，图止于第16383年）")), qPrintable(window->windowTitle()));
  QTest::keyClick(window, Qt::Key_End);
  QCOMPARE(window->readout(), QStringLiteral("第16383年收益=:5.94865747678616E4931"));
  // Closing the window does not delete it here.
  window->close();
}

QTEST_MAIN(ChartWindowTest)
#include "chart_window_test.moc"
