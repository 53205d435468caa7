// SPDX-License-Identifier: GPL-3.0-or-later
// Dragging the two splitters: sizes held between 30 pixels and the room left
// to the client control, the snap to 0 and back, the pattern bar while
// dragging, and Escape.
#include <QFrame>
#include <QGroupBox>
#include <QtTest>

#include "form_test_support.h"

using fuli::TForm1;
using fuli::test::control;
using fuli::test::send_mouse;

namespace {

const QPoint kGrip(1, 1);

void press(QWidget* splitter) {
  // Left press: both the button that changed and the buttons held are the left one.
  send_mouse(splitter, QEvent::MouseButtonPress, kGrip, Qt::LeftButton, Qt::LeftButton);
}
void move_by(QWidget* splitter, QPoint delta) {
  // A move names no changed button but still reports the left button held, as Qt does for a move
  // during a drag.
  send_mouse(splitter, QEvent::MouseMove, kGrip + delta, Qt::NoButton, Qt::LeftButton);
}
void release_at(QWidget* splitter, QPoint delta) {
  // The release names the left button as the one that changed and leaves no button held.
  send_mouse(splitter, QEvent::MouseButtonRelease, kGrip + delta, Qt::LeftButton, Qt::NoButton);
}
// One move only, then the release at the same point, so the checks see where the splitter lands on
// release.
void drag_by(QWidget* splitter, QPoint delta) {
  press(splitter);
  move_by(splitter, delta);
  release_at(splitter, delta);
}

// The drag feedback bar: the only visible child of the window that is
// transparent for the mouse.
QWidget* pattern_bar(TForm1& form) {
  // Searches only the window's direct children and returns the first match. A nullptr result means
  // no bar is showing, which the tests read as a drag that has ended or been cancelled.
  for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents) && w->isVisible()) return w;
  return nullptr;
}

}  // namespace

// Each test gets its own form from shown_form and starts from the same layout: GroupBox1 185 wide
// beside Splitter1, and Panel1 41 high below Splitter2.
class SplitterTest : public QObject {
  Q_OBJECT
 private slots:
  void drag_data();
  void drag();
  void layoutWaitsForRelease();
  void escapeCancels();
  void clickBringsCollapsedBack_data();
  void clickBringsCollapsedBack();
  void collapsedPanelStaysCollapsedOnResize();
};

// Rows: splitter, pointer movement, then the rectangles after release of the
// resized control, the splitter and the control that takes the rest.
void SplitterTest::drag_data() {
  // At the start the window is 688 wide and 453 high: GroupBox1 185, Splitter1 3, GroupBox2 500.
  // Inside the box, Memo1 runs from y 15 to 407, the bar is 3 high, and Panel1 is 41 high at y
  // 410.
  QTest::addColumn<QString>("splitter");
  QTest::addColumn<QPoint>("delta");
  QTest::addColumn<QRect>("resized");
  QTest::addColumn<QRect>("bar");
  QTest::addColumn<QRect>("rest");
  // 185 + 50 gives 235. The 7 pixels of vertical travel change nothing for this side-to-side
  // splitter.
  QTest::newRow("wider") << "Splitter1" << QPoint(50, 7) << QRect(0, 0, 235, 453)
                         << QRect(235, 0, 3, 453) << QRect(238, 0, 450, 453);
  // 185 - 100 gives 85, and GroupBox2 takes the freed 100, growing to 600.
  QTest::newRow("narrower") << "Splitter1" << QPoint(-100, 0) << QRect(0, 0, 85, 453)
                            << QRect(85, 0, 3, 453) << QRect(88, 0, 600, 453);
  // 185 - 154 = 31, one above the snap limit, so the size stays.
  QTest::newRow("31 stays") << "Splitter1" << QPoint(-154, 0) << QRect(0, 0, 31, 453)
                            << QRect(31, 0, 3, 453) << QRect(34, 0, 654, 453);
  // 185 - 155 = 30. A size of 30 on release collapses the control to 0, and the bar moves to the
  // edge.
  QTest::newRow("30 snaps to 0") << "Splitter1" << QPoint(-155, 0) << QRect(0, 0, 0, 453)
                                 << QRect(0, 0, 3, 453) << QRect(3, 0, 685, 453);
  // A pointer far past the edge lands on the same collapsed layout as the 30 case.
  QTest::newRow("past the left edge") << "Splitter1" << QPoint(-400, 0) << QRect(0, 0, 0, 453)
                                      << QRect(0, 0, 3, 453) << QRect(3, 0, 685, 453);
  // GroupBox2 keeps at least 30, so 688 - 3 - 30 = 655 is the widest GroupBox1 can get, however
  // far the pointer goes.
  QTest::newRow("leaves 30 on the right") << "Splitter1" << QPoint(1000, 0)
                                          << QRect(0, 0, 655, 453) << QRect(655, 0, 3, 453)
                                          << QRect(658, 0, 30, 453);
  // Panel1 lies below the bar, so moving up 50 grows it from 41 to 91. Its top goes from 410 to
  // 360, and Memo1 shrinks to 342.
  QTest::newRow("bar higher") << "Splitter2" << QPoint(0, -50) << QRect(2, 360, 496, 91)
                              << QRect(2, 357, 496, 3) << QRect(2, 15, 496, 342);
  // 41 - 11 = 30 snaps to 0. Panel1 sits at the bottom edge, 451, with the bar just above it.
  QTest::newRow("bar to 30 snaps to 0") << "Splitter2" << QPoint(0, 11) << QRect(2, 451, 496, 0)
                                        << QRect(2, 448, 496, 3) << QRect(2, 15, 496, 433);
  QTest::newRow("bar to 31 stays") << "Splitter2" << QPoint(0, 10) << QRect(2, 420, 496, 31)
                                   << QRect(2, 417, 496, 3) << QRect(2, 15, 496, 402);
  // Memo1 keeps 30 at the top, so the bar sits at 45 to 48 and Panel1 takes the 403 left down to
  // 451.
  QTest::newRow("leaves 30 to the pane") << "Splitter2" << QPoint(0, -1000)
                                         << QRect(2, 48, 496, 403) << QRect(2, 45, 496, 3)
                                         << QRect(2, 15, 496, 30);
}

void SplitterTest::drag() {
  QFETCH(QString, splitter);
  QFETCH(QPoint, delta);
  QFETCH(QRect, resized);
  QFETCH(QRect, bar);
  QFETCH(QRect, rest);
  auto form = fuli::test::shown_form();
  // Splitter1 sizes GroupBox1 against GroupBox2, and Splitter2 sizes Panel1 against Memo1.
  const bool first = splitter == QLatin1String("Splitter1");
  QWidget* s = control(*form, splitter);
  drag_by(s, delta);
  // The cast gives both branches of the conditional a common QWidget pointer type.
  QCOMPARE((first ? static_cast<QWidget*>(form->GroupBox1) : form->Panel1)->geometry(), resized);
  QCOMPARE(s->geometry(), bar);
  QCOMPARE((first ? static_cast<QWidget*>(form->GroupBox2) : form->Memo1)->geometry(), rest);
  QVERIFY(pattern_bar(*form) == nullptr);
}

// While the button is held, the controls keep their sizes and only the pattern bar follows the
// pointer, under the same limits as a release.
void SplitterTest::layoutWaitsForRelease() {
  auto form = fuli::test::shown_form();
  press(form->Splitter1);
  move_by(form->Splitter1, QPoint(40, 0));
  QCOMPARE(form->GroupBox1->width(), 185);
  QWidget* bar = pattern_bar(*form);
  QVERIFY(bar);
  // The bar is at 185 + 40 = 225, while GroupBox1 is still 185 wide.
  QCOMPARE(bar->geometry(), QRect(225, 0, 3, 453));
  move_by(form->Splitter1, QPoint(-170, 0));  // held at 30, though it will snap
  // 185 - 170 = 15 is below the limit, so the bar is drawn at 30. The delta counts from the press,
  // not from the previous move.
  QCOMPARE(bar->geometry(), QRect(30, 0, 3, 453));
  release_at(form->Splitter1, QPoint(-170, 0));
  // On release the size is held to 30 and then snaps to 0.
  QCOMPARE(form->GroupBox1->width(), 0);
}

// Escape during a drag removes the pattern bar and drops the drag, so the later release changes no
// size.
void SplitterTest::escapeCancels() {
  auto form = fuli::test::shown_form();
  press(form->Splitter2);
  move_by(form->Splitter2, QPoint(0, -60));
  // The key goes to whichever widget has focus, as a real key press would.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QVERIFY(pattern_bar(*form) == nullptr);
  release_at(form->Splitter2, QPoint(0, -60));
  // Panel1 keeps its starting 41 and Memo1 its 392; the 60 pixels of travel never apply.
  QCOMPARE(form->Panel1->geometry(), QRect(2, 410, 496, 41));
  QCOMPARE(form->Memo1->geometry(), QRect(2, 15, 496, 392));
  // Afterwards focus is on Edit1, and the Escape has put no text into it.
  QCOMPARE(QApplication::focusWidget(), form->Edit1);
  QCOMPARE(form->Edit1->text(), QString());
}

void SplitterTest::clickBringsCollapsedBack_data() {
  QTest::addColumn<QString>("splitter");
  QTest::addColumn<QPoint>("collapse");
  QTest::addColumn<QRect>("restored");
  // 185 - 300 collapses GroupBox1 to 0, and it comes back at the 30 minimum.
  QTest::newRow("parameter panel") << "Splitter1" << QPoint(-300, 0) << QRect(0, 0, 30, 453);
  // 41 - 300 collapses Panel1. It comes back 30 high, with its top at 451 - 30 = 421.
  QTest::newRow("button bar") << "Splitter2" << QPoint(0, 300) << QRect(2, 421, 496, 30);
}

void SplitterTest::clickBringsCollapsedBack() {
  QFETCH(QString, splitter);
  QFETCH(QPoint, collapse);
  QFETCH(QRect, restored);
  auto form = fuli::test::shown_form();
  QWidget* s = control(*form, splitter);
  QWidget* resized = splitter == QLatin1String("Splitter1") ? static_cast<QWidget*>(form->GroupBox1)
                                                             : form->Panel1;
  drag_by(s, collapse);
  QVERIFY(resized->width() == 0 || resized->height() == 0);
  // A press and release at the grip with no movement brings a collapsed control back at 30, not at
  // its size before collapsing.
  press(s);
  release_at(s, QPoint(0, 0));
  QCOMPARE(resized->geometry(), restored);
}

// When the window grows, a collapsed control stays at 0. The client control takes the new room,
// 800 - 3 = 797, and all three take the new height of 500.
void SplitterTest::collapsedPanelStaysCollapsedOnResize() {
  auto form = fuli::test::shown_form();
  drag_by(form->Splitter1, QPoint(-300, 0));
  form->resize(800, 500);
  QCOMPARE(form->GroupBox1->geometry(), QRect(0, 0, 0, 500));
  QCOMPARE(form->Splitter1->geometry(), QRect(0, 0, 3, 500));
  QCOMPARE(form->GroupBox2->geometry(), QRect(3, 0, 797, 500));
}

// QTEST_MAIN supplies main. The .moc include is needed because a Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(SplitterTest)
#include "splitter_test.moc"
