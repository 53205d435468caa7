// SPDX-License-Identifier: GPL-3.0-or-later
// The unit box as an editable combo box: its look, the drop-down list picking
// an item by mouse and by keyboard, Up, Down and the wheel through the items, input
// methods through the box, its inline completion beside QComboBox's, and its
// accessible parts, and under X11 what its mouse selections offer as the X11
// selection beside QComboBox. (Completion in the window is in
// window_keyboard_test.cpp.)
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStyleOptionComboBox>
#include <QtTest>

#include "form_test_support.h"
#include "unit_box.h"

using fuli::UnitBox;

namespace {

struct Shown {
  QWidget window;
  UnitBox* box = new UnitBox({QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")},
                             &window);
  Shown() {
    box->setGeometry(10, 10, 89, 21);
    window.resize(200, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) qWarning("the box's window did not become active");
    box->setFocus(Qt::OtherFocusReason);
  }
  QListWidget* list() const { return box->findChild<QListWidget*>(); }
  bool list_shown() const { return list() && list()->isVisible(); }
};

// Where the style puts a part of an editable combo box of the box's size.
QRect part_of(UnitBox* box, QStyle::SubControl part) {
  QStyleOptionComboBox option;
  option.initFrom(box);
  option.editable = true;
  option.frame = true;
  return box->style()->subControlRect(QStyle::CC_ComboBox, &option, part, box);
}

}  // namespace

class UnitBoxTest : public QObject {
  Q_OBJECT
 private slots:
  void startsAtTheFirstItem();
  void editPartInTheEditField();
  void upDown_data();
  void upDown();
  void wheel_data();
  void wheel();
  void listPicksByMouse();
  void listPicksByKeyboard_data();
  void listPicksByKeyboard();
  void arrowClickOpensTheList();
  void inputMethodCommitReachesTheText();
  void completionKeepsTheTextAround_data();
  void completionKeepsTheTextAround();
  void accessibleParts();
  void x11SelectionAsQComboBox_data();
  void x11SelectionAsQComboBox();
};

void UnitBoxTest::startsAtTheFirstItem() {
  Shown shown;
  QCOMPARE(shown.box->currentIndex(), 0);
  QCOMPARE(shown.box->currentText(), QStringLiteral("年"));
  QCOMPARE(shown.box->count(), 3);
  QCOMPARE(QApplication::focusWidget(), shown.box);
}

void UnitBoxTest::editPartInTheEditField() {
  Shown shown;
  QCOMPARE(shown.box->lineEdit()->geometry(), part_of(shown.box, QStyle::SC_ComboBoxEditField));
  QVERIFY(!shown.box->lineEdit()->hasFrame());
}

// Rows: the item shown before (-1: the text "周" typed over it), the key, then
// the current item and text after.
void UnitBoxTest::upDown_data() {
  QTest::addColumn<int>("before");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("indexAfter");
  QTest::addColumn<QString>("textAfter");
  QTest::newRow("Down from 年") << 0 << int(Qt::Key_Down) << 1 << "月";
  QTest::newRow("Up from 日") << 2 << int(Qt::Key_Up) << 1 << "月";
  QTest::newRow("Up at the first item") << 0 << int(Qt::Key_Up) << 0 << "年";
  QTest::newRow("Down at the last item") << 2 << int(Qt::Key_Down) << 2 << "日";
  QTest::newRow("PageDown") << 0 << int(Qt::Key_PageDown) << 1 << "月";
  QTest::newRow("Down after typed text") << -1 << int(Qt::Key_Down) << 1 << "月";
}

void UnitBoxTest::upDown() {
  QFETCH(int, before);
  QFETCH(int, key);
  QFETCH(int, indexAfter);
  QFETCH(QString, textAfter);
  Shown shown;
  if (before >= 0) shown.box->setCurrentIndex(before);
  else shown.box->setEditText(QStringLiteral("周"));
  QTest::keyClick(shown.box, Qt::Key(key));
  QCOMPARE(shown.box->currentIndex(), indexAfter);
  QCOMPARE(shown.box->currentText(), textAfter);
  QCOMPARE(shown.box->count(), 3);
}

// Rows: the item before, the wheel's turn (positive: away from the user),
// then the item after.
void UnitBoxTest::wheel_data() {
  QTest::addColumn<int>("before");
  QTest::addColumn<int>("turn");
  QTest::addColumn<int>("indexAfter");
  QTest::newRow("towards the user steps down") << 0 << -120 << 1;
  QTest::newRow("away from the user steps up") << 2 << 120 << 1;
  QTest::newRow("up at the first item") << 0 << 120 << 0;
}

void UnitBoxTest::wheel() {
  QFETCH(int, before);
  QFETCH(int, turn);
  QFETCH(int, indexAfter);
  Shown shown;
  shown.box->setCurrentIndex(before);
  const QPointF at(shown.box->width() / 2.0, shown.box->height() / 2.0);
  QWheelEvent event(at, shown.box->mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(shown.box, &event);
  QCOMPARE(shown.box->currentIndex(), indexAfter);
  QCOMPARE(shown.box->currentText(), shown.box->itemText(indexAfter));
}

void UnitBoxTest::listPicksByMouse() {
  Shown shown;
  shown.box->showPopup();
  QTRY_VERIFY(shown.list_shown());
  QListWidget* list = shown.list();
  QCOMPARE(list->count(), 3);
  QCOMPARE(list->currentRow(), 0);
  const QRect item = list->visualItemRect(list->item(2));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
  QTRY_VERIFY(!shown.list_shown());
  QCOMPARE(shown.box->currentIndex(), 2);
  QCOMPARE(shown.box->currentText(), QStringLiteral("日"));
}

// Rows: the key that opens the list, the keys pressed in it, then the item
// and text after.
void UnitBoxTest::listPicksByKeyboard_data() {
  QTest::addColumn<int>("openKey");
  QTest::addColumn<int>("openModifiers");
  QTest::addColumn<QList<int>>("keys");
  QTest::addColumn<int>("indexAfter");
  QTest::addColumn<QString>("textAfter");
  const int alt = Qt::AltModifier;
  QTest::newRow("Alt+Down, Down, Enter") << int(Qt::Key_Down) << alt
                                         << QList<int>{Qt::Key_Down, Qt::Key_Return} << 1 << "月";
  QTest::newRow("F4, Down twice, Enter") << int(Qt::Key_F4) << 0
                                         << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}
                                         << 2 << "日";
  QTest::newRow("Escape keeps the item") << int(Qt::Key_F4) << 0
                                         << QList<int>{Qt::Key_Down, Qt::Key_Escape} << 0 << "年";
}

void UnitBoxTest::listPicksByKeyboard() {
  QFETCH(int, openKey);
  QFETCH(int, openModifiers);
  QFETCH(QList<int>, keys);
  QFETCH(int, indexAfter);
  QFETCH(QString, textAfter);
  Shown shown;
  QTest::keyClick(shown.box, Qt::Key(openKey), Qt::KeyboardModifiers(openModifiers));
  QTRY_VERIFY(shown.list_shown());
  for (int key : keys) QTest::keyClick(shown.list(), Qt::Key(key));
  QTRY_VERIFY(!shown.list_shown());
  QCOMPARE(shown.box->currentIndex(), indexAfter);
  QCOMPARE(shown.box->currentText(), textAfter);
  QCOMPARE(shown.box->count(), 3);
}

void UnitBoxTest::arrowClickOpensTheList() {
  Shown shown;
  QTest::mouseClick(shown.box, Qt::LeftButton, {},
                    part_of(shown.box, QStyle::SC_ComboBoxArrow).center());
  QTRY_VERIFY(shown.list_shown());
}

void UnitBoxTest::inputMethodCommitReachesTheText() {
  Shown shown;
  shown.box->lineEdit()->selectAll();
  QInputMethodEvent event(QString(), {});
  event.setCommitString(QStringLiteral("周"));
  QApplication::sendEvent(shown.box, &event);
  QCOMPARE(shown.box->currentText(), QStringLiteral("周"));
  QCOMPARE(shown.box->count(), 3);
  const QRect caret = shown.box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  QVERIFY(shown.box->lineEdit()->geometry().intersects(caret));
  QCOMPARE(shown.box->inputMethodQuery(Qt::ImAnchorRectangle).toRect(), caret);
  // A point in the box's coordinates names the position under it.
  const QPointF start(shown.box->lineEdit()->geometry().left() + 1, caret.center().y());
  QCOMPARE(QGuiApplication::inputMethod()->queryFocusObject(Qt::ImAbsolutePosition, start).toInt(),
           0);
}

// Rows: the box's text, how many characters from the start are selected
// (with Home and Shift+Right), the typed character, then the text and the
// selected text after. The box and an editable QComboBox with the same
// items get the same keys. Completion may add the rest of an item, never
// take what was not selected.
void UnitBoxTest::completionKeepsTheTextAround_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("selected");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("textAfter");
  QTest::addColumn<QString>("selectedAfter");
  QTest::newRow("月 over the a of abc年 keeps bc年") << "abc年" << 1 << "月" << "月bc年" << "";
  QTest::newRow("日 over 季度 keeps x") << "季度x" << 2 << "日" << "日x" << "";
  QTest::newRow("月 over the whole text") << "年" << 1 << "月" << "月" << "";
  QTest::newRow("季 in an empty box proposes 季度") << "" << 0 << "季" << "季度" << "度";
  QTest::newRow("季 before x proposes nothing") << "x" << 0 << "季" << "季x" << "";
  QTest::newRow("季 over 月 before 年 proposes nothing") << "月年" << 1 << "季" << "季年" << "";
}

void UnitBoxTest::completionKeepsTheTextAround() {
  QFETCH(QString, text);
  QFETCH(int, selected);
  QFETCH(QString, typed);
  QFETCH(QString, textAfter);
  QFETCH(QString, selectedAfter);
  const QStringList items = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日"),
                             QStringLiteral("季度")};
  QWidget window;
  auto* box = new UnitBox(items, &window);
  auto* reference = new QComboBox(&window);
  reference->setEditable(true);
  reference->addItems(items);
  reference->move(0, 40);
  window.show();
  QApplication::setActiveWindow(&window);
  QVERIFY(QTest::qWaitForWindowActive(&window));
  // Each is read before the other takes the focus, which ends a selection.
  const auto type_into = [&](QWidget* widget) {
    widget->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(widget, Qt::Key_Home);
    for (int i = 0; i < selected; ++i) QTest::keyClick(widget, Qt::Key_Right, Qt::ShiftModifier);
    fuli::test::type_text(widget, typed);
  };
  reference->setEditText(text);
  type_into(reference);
  QCOMPARE(reference->currentText(), textAfter);
  QCOMPARE(reference->lineEdit()->selectedText(), selectedAfter);
  box->setEditText(text);
  type_into(box);
  QCOMPARE(box->currentText(), textAfter);
  QCOMPARE(box->lineEdit()->selectedText(), selectedAfter);
}

void UnitBoxTest::accessibleParts() {
  Shown shown;
  shown.box->setAccessibleName(QStringLiteral("单位"));
  shown.box->lineEdit()->setAccessibleName(QStringLiteral("单位"));
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(shown.box);
  QVERIFY(iface);
  QCOMPARE(iface->role(), QAccessible::ComboBox);
  QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("单位"));
  QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("年"));
  QCOMPARE(iface->childCount(), 1);
  QAccessibleInterface* edit = iface->child(0);
  QCOMPARE(edit->role(), QAccessible::EditableText);
  QCOMPARE(edit->text(QAccessible::Name), QStringLiteral("单位"));
  edit->editableTextInterface()->replaceText(0, 1, QStringLiteral("月"));
  QCOMPARE(shown.box->currentText(), QStringLiteral("月"));
  QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
  iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
  QTRY_VERIFY(shown.list_shown());
}

// Rows: where the left button goes down (a caret position in "one two
// three"), whether it goes down twice there as a double click, the
// positions the pointer then moves through, the button coming up at the
// last (or where it went down); then what the X11 selection, "earlier"
// before, holds after it. What the button leaves selected when it comes up
// is offered; leaving nothing selected offers nothing new, however much was
// selected on the way.
void UnitBoxTest::x11SelectionAsQComboBox_data() {
  QTest::addColumn<int>("pressAt");
  QTest::addColumn<bool>("doubleClick");
  QTest::addColumn<QList<int>>("moves");
  QTest::addColumn<QString>("offered");
  QTest::newRow("double-click offers the word") << 5 << true << QList<int>{} << "two";
  QTest::newRow("double-click dragged on offers up to the pointer") << 5 << true << QList<int>{10} << "two th";
  QTest::newRow("double-click dragged back to the word's start offers nothing new")
      << 5 << true << QList<int>{10, 4} << "earlier";
  QTest::newRow("drag offers what it selects") << 4 << false << QList<int>{7} << "two";
  QTest::newRow("drag back to its start offers nothing new") << 4 << false << QList<int>{8, 4} << "earlier";
}

void UnitBoxTest::x11SelectionAsQComboBox() {
  QFETCH(int, pressAt);
  QFETCH(bool, doubleClick);
  QFETCH(QList<int>, moves);
  QFETCH(QString, offered);
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->supportsSelection()) QSKIP("no X11 selection on this platform");
  const QString text = QStringLiteral("one two three");
  const QStringList items = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")};
  QWidget window;
  auto* box = new UnitBox(items, &window);
  box->setGeometry(10, 10, 200, 24);
  box->setEditText(text);
  auto* reference = new QComboBox(&window);
  reference->setEditable(true);
  reference->addItems(items);
  reference->setGeometry(10, 50, 200, 24);
  reference->setEditText(text);
  window.resize(220, 90);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // The mouse as Qt hands it to a widget from the window system (a double
  // click's second press comes as the double click alone), each point in
  // the middle of the run of x that puts the caret at its position.
  const auto select = [&](QWidget* edit, auto hit) {
    const auto send = [&](QEvent::Type type, int position, Qt::MouseButton button, Qt::MouseButtons buttons) {
      const int y = edit->height() / 2;
      int first = -1, last = -1;
      for (int x = 0; x < edit->width(); ++x) {
        if (hit(QPoint(x, y)) != position) continue;
        if (first < 0) first = x;
        last = x;
      }
      const QPoint at((first + last) / 2, y);
      QMouseEvent event(type, QPointF(at), QPointF(edit->mapToGlobal(at)), button, buttons, Qt::NoModifier);
      QApplication::sendEvent(edit, &event);
    };
    clipboard->setText(QStringLiteral("earlier"), QClipboard::Selection);
    send(QEvent::MouseButtonPress, pressAt, Qt::LeftButton, Qt::LeftButton);
    if (doubleClick) {
      send(QEvent::MouseButtonRelease, pressAt, Qt::LeftButton, Qt::NoButton);
      send(QEvent::MouseButtonDblClick, pressAt, Qt::LeftButton, Qt::LeftButton);
    }
    for (int position : moves) send(QEvent::MouseMove, position, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, moves.isEmpty() ? pressAt : moves.back(), Qt::LeftButton, Qt::NoButton);
    return clipboard->text(QClipboard::Selection);
  };
  QCOMPARE(select(reference->lineEdit(), [&](QPoint at) { return reference->lineEdit()->cursorPositionAt(at); }),
           offered);
  QCOMPARE(select(box->lineEdit(), [&](QPoint at) { return int(box->lineEdit()->positionAt(at)); }), offered);
}

QTEST_MAIN(UnitBoxTest)
#include "unit_box_test.moc"
