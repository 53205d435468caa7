// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as laid out: geometry at start and after resizing, texts,
// items, settings, fonts and the names read by assistive technology.
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>

#include "branding.h"
#include "form_test_support.h"
#include "window_font.h"

using fuli::TForm1;
using fuli::test::control;

// Qt Test runs each private slot as a test, and a slot with a matching _data slot runs once per
// row that the _data slot adds, reading the row through QFETCH.
class WindowLayoutTest : public QObject {
  Q_OBJECT
 private slots:
  void geometry_data();
  void geometry();
  void freshStart();
  void caption();
  void shownTexts_data();
  void shownTexts();
  void groupBoxFrame_data();
  void groupBoxFrame();
  void unitBoxItems();
  void paneSettings();
  void noTabStops_data();
  void noTabStops();
  void font();
  void fontFamilyChoice_data();
  void fontFamilyChoice();
  void preferredInputMethod_data();
  void preferredInputMethod();
};

// Rows: control, then its rectangle at start (688 x 453 client area) and after
// the window has grown by 200 x 100 pixels.
void WindowLayoutTest::geometry_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("atStart");
  QTest::addColumn<QRect>("grown");
  // Each row's name serves as both the row tag and the "name" column, so a failure report names
  // the control directly.
  auto row = [](const char* name, QRect start, QRect grown) {
    QTest::newRow(name) << QString::fromLatin1(name) << start << grown;
  };
  // The left group box keeps its 185-pixel width and the 3-pixel splitter stays at x 185, so the
  // right group box takes all the extra width: 500 + 200 = 700, and every height grows from 453 to
  // 553.
  row("GroupBox1", {0, 0, 185, 453}, {0, 0, 185, 553});
  row("Splitter1", {185, 0, 3, 453}, {185, 0, 3, 553});
  row("GroupBox2", {188, 0, 500, 453}, {188, 0, 700, 553});
  row("Label1", {8, 48, 36, 13}, {8, 48, 36, 13});
  row("Edit1", {48, 40, 121, 21}, {48, 40, 121, 21});
  row("Label2", {8, 128, 36, 13}, {8, 128, 36, 13});
  row("Edit2", {48, 120, 121, 21}, {48, 120, 121, 21});
  row("Label3", {8, 224, 36, 13}, {8, 224, 36, 13});
  row("Edit3", {48, 216, 121, 21}, {48, 216, 121, 21});
  row("Label4", {16, 288, 36, 13}, {16, 288, 36, 13});
  row("ComboBox1", {64, 280, 89, 21}, {64, 280, 89, 21});
  row("BitBtn4", {48, 352, 75, 25}, {48, 352, 75, 25});
  // Memo1, Splitter2 and Panel1 sit inside GroupBox2. The memo takes the growth in both directions
  // (496 to 696 and 392 to 492), so Splitter2 and Panel1 move down by 100. Panel1 keeps its
  // 41-pixel height: 15 + 392 + 3 + 41 = 451 inside the 453-pixel box.
  row("Memo1", {2, 15, 496, 392}, {2, 15, 696, 492});
  row("Splitter2", {2, 407, 496, 3}, {2, 507, 696, 3});
  row("Panel1", {2, 410, 496, 41}, {2, 510, 696, 41});
  // These button rectangles are relative to Panel1, so they stay the same when the panel moves
  // down.
  row("BitBtn3", {88, 8, 75, 25}, {88, 8, 75, 25});
  row("BitBtn1", {216, 8, 75, 25}, {216, 8, 75, 25});
  row("BitBtn2", {344, 8, 75, 25}, {344, 8, 75, 25});
}

void WindowLayoutTest::geometry() {
  QFETCH(QString, name);
  QFETCH(QRect, atStart);
  QFETCH(QRect, grown);
  auto form = fuli::test::shown_form();
  QCOMPARE(control(*form, name)->geometry(), atStart);
  // The target is 688 + 200 by 453 + 100. Shrinking back afterwards checks that the layout returns
  // exactly to the starting rectangles, not only that it grows.
  form->resize(888, 553);
  QCOMPARE(control(*form, name)->geometry(), grown);
  form->resize(688, 453);
  QCOMPARE(control(*form, name)->geometry(), atStart);
}

void WindowLayoutTest::freshStart() {
  auto form = fuli::test::shown_form();
  QCOMPARE(form->pos(), QPoint(206, 152));
  QCOMPARE(form->size(), QSize(688, 453));
  QVERIFY(form->Edit1->text().isEmpty());
  QVERIFY(form->Edit2->text().isEmpty());
  QVERIFY(form->Edit3->text().isEmpty());
  QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("年"));
  QCOMPARE(form->ComboBox1->currentIndex(), 0);
  QVERIFY(form->Memo1->text().isEmpty());
  QCOMPARE(QApplication::focusWidget(), form->Edit1);
  const Qt::WindowFlags flags = form->windowFlags();
  QVERIFY(flags & Qt::WindowMinimizeButtonHint);
  QVERIFY(flags & Qt::WindowMaximizeButtonHint);
  QVERIFY(flags & Qt::WindowSystemMenuHint);
  // A minimum of 0 x 0 means the form sets no minimum size, so the window can be shrunk freely.
  QCOMPARE(form->minimumSize(), QSize(0, 0));
}

void WindowLayoutTest::caption() {
  TForm1 form;
  // QCOMPARE compares the title exactly, so the spacing around each bar matters: there is no space
  // after the second bar.
  const QString expected = QString::fromUtf8(fuli::branding::kProductTitle) +
                           QStringLiteral(" | 研发：") +
                           QString::fromUtf8(fuli::branding::kDeveloperName) +
                           QStringLiteral(" |咨询电话：") +
                           QString::fromUtf8(fuli::branding::kTelephone);
  QCOMPARE(form.windowTitle(), expected);
}

void WindowLayoutTest::shownTexts_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  QTest::newRow("GroupBox1") << "GroupBox1" << QStringLiteral("参数设置");
  QTest::newRow("GroupBox2") << "GroupBox2" << QStringLiteral("模拟计算");
  QTest::newRow("Label1") << "Label1" << QStringLiteral("基数：");
  QTest::newRow("Label2") << "Label2" << QStringLiteral("利率：");
  QTest::newRow("Label3") << "Label3" << QStringLiteral("时间：");
  QTest::newRow("Label4") << "Label4" << QStringLiteral("单位：");
  // The ampersand marks the following letter as the button's keyboard mnemonic. BitBtn4 has none.
  QTest::newRow("BitBtn3") << "BitBtn3" << QStringLiteral("&J计算模拟");
  QTest::newRow("BitBtn1") << "BitBtn1" << QStringLiteral("&S保存结果");
  QTest::newRow("BitBtn2") << "BitBtn2" << QStringLiteral("&C清除模拟");
  QTest::newRow("BitBtn4") << "BitBtn4" << QStringLiteral("重置");
}

void WindowLayoutTest::shownTexts() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  TForm1 form;
  QWidget* w = control(form, name);
  // The check depends on the widget's type. qobject_cast gives null for a wrong type, so a control
  // that is not a group box, a label or a push button fails at QVERIFY(button).
  if (auto* box = qobject_cast<QGroupBox*>(w)) {
    QCOMPARE(box->title(), text);
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    QCOMPARE(label->text(), text);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(label->buddy() == nullptr);
  } else {
    auto* button = qobject_cast<QPushButton*>(w);
    QVERIFY(button);
    QCOMPARE(button->text(), text);
    // Neither flag may be set, so none of the buttons becomes the default button.
    QVERIFY(!button->autoDefault());
    QVERIFY(!button->isDefault());
    QVERIFY(button->icon().isNull());
  }
}

void WindowLayoutTest::groupBoxFrame_data() {
  QTest::addColumn<QString>("name");
  QTest::newRow("parameter panel") << "GroupBox1";
  QTest::newRow("simulation panel") << "GroupBox2";
}

// The etched frame's shadow line runs down the left edge and along the top
// edge at the caption's middle height; left of the caption, above that edge,
// there is only the face colour, and the caption's ink starts 8 pixels in.
void WindowLayoutTest::groupBoxFrame() {
  QFETCH(QString, name);
  auto form = fuli::test::shown_form();
  auto* box = qobject_cast<QGroupBox*>(control(*form, name));
  QVERIFY(box);
  // grab() renders the box alone, so the pixel coordinates below are relative to the box.
  const QImage image = box->grab().toImage();
  const QRgb shadow = box->palette().color(QPalette::Dark).rgb();
  const QRgb face = box->palette().color(box->backgroundRole()).rgb();
  // Half the font's line height, rounded down by integer division; for example, a height of 13
  // gives 6. This is the row where the top frame line is expected.
  const int middle = QFontMetrics(box->font()).height() / 2;
  // Column 0 at half the image height must lie on the left frame line.
  QCOMPARE(image.pixel(0, image.height() / 2), shadow);
  // Twelve pixels from the right edge is assumed to be past the caption, so the pixel at the
  // middle row there must be the top frame line itself.
  QCOMPARE(image.pixel(image.width() - 12, middle), shadow);
  // Every pixel in the 8-pixel-wide strip above the frame line, left of where the caption starts,
  // must be the face colour.
  for (int y = 0; y < middle; ++y)
    for (int x = 0; x < 8; ++x)
      QVERIFY2(image.pixel(x, y) == face, qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
  bool ink = false;
  // The scan covers columns 8 to 39 and rows 0 to 2 * middle - 1. It skips the frame row, so the
  // shadow line does not count as caption ink, and it stops at the first pixel that is not the
  // face colour.
  for (int y = 0; y < 2 * middle && !ink; ++y)
    for (int x = 8; x < 40 && !ink; ++x) ink = y != middle && image.pixel(x, y) != face;
  QVERIFY(ink);
}

void WindowLayoutTest::unitBoxItems() {
  TForm1 form;
  fuli::UnitBox* box = form.ComboBox1;
  // A non-null line edit means the combo box is editable.
  QVERIFY(box->lineEdit());
  QCOMPARE(box->count(), 3);
  QCOMPARE(box->itemText(0), QStringLiteral("年"));
  QCOMPARE(box->itemText(1), QStringLiteral("月"));
  QCOMPARE(box->itemText(2), QStringLiteral("日"));
  QCOMPARE(box->currentIndex(), 0);
  QCOMPARE(box->currentText(), QStringLiteral("年"));
}

void WindowLayoutTest::paneSettings() {
  TForm1 form;
  QCOMPARE(form.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QCOMPARE(form.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QCOMPARE(form.Panel1->frameShape(), QFrame::Panel);
  QCOMPARE(form.Panel1->frameShadow(), QFrame::Raised);
  QCOMPARE(form.Panel1->lineWidth(), 1);
  QCOMPARE(form.Splitter1->cursor().shape(), Qt::SplitHCursor);
  QCOMPARE(form.Splitter2->cursor().shape(), Qt::SplitVCursor);
}

void WindowLayoutTest::noTabStops_data() {
  QTest::addColumn<QString>("name");
  // None of these group boxes, splitters, the panel or the labels may take keyboard focus.
  for (const char* name : {"GroupBox1", "GroupBox2", "Splitter1", "Splitter2", "Panel1", "Label1",
                           "Label2", "Label3", "Label4"})
    QTest::newRow(name) << QString::fromLatin1(name);
}

void WindowLayoutTest::noTabStops() {
  QFETCH(QString, name);
  TForm1 form;
  QCOMPARE(control(form, name)->focusPolicy(), Qt::NoFocus);
}

void WindowLayoutTest::font() {
  TForm1 form;
  // pixelSize() returns -1 for a font whose size was set in points, so this also checks that the
  // size was set in pixels.
  QCOMPARE(form.font().pixelSize(), 11);
  QVERIFY(!form.font().bold());
  QVERIFY(!form.font().italic());
  // QFontInfo reports the family that was actually matched, not the one requested, so the check is
  // on the font the form really uses.
  const QString family = QFontInfo(form.font()).family();
  QVERIFY2(QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese),
           qPrintable(family));
  // Each listed child must end up with exactly the form's font.
  for (const char* name : {"Edit1", "Memo1", "BitBtn3", "Label1", "ComboBox1"})
    QCOMPARE(control(form, name)->font(), form.font());
}

void WindowLayoutTest::fontFamilyChoice_data() {
  QTest::addColumn<QStringList>("chinese");
  QTest::addColumn<QString>("chosen");
  // The list holds the families that can show Chinese. As the rows show, MS Sans Serif is chosen
  // when it is listed, even in second place, and an empty list yields an empty family.
  QTest::newRow("MS Sans Serif can") << QStringList{"WenQuanYi Micro Hei", "MS Sans Serif"}
                                     << "MS Sans Serif";
  QTest::newRow("MS Sans Serif cannot") << QStringList{"Foo", "WenQuanYi Micro Hei"}
                                        << "WenQuanYi Micro Hei";
  QTest::newRow("only another") << QStringList{"Foo Sans"} << "Foo Sans";
  QTest::newRow("none") << QStringList{} << "";
}

void WindowLayoutTest::fontFamilyChoice() {
  QFETCH(QStringList, chinese);
  QFETCH(QString, chosen);
  QCOMPARE(fuli::window_font_family(chinese), chosen);
}

void WindowLayoutTest::preferredInputMethod_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("carries");
  for (const char* name : {"Edit1", "Edit2", "Edit3", "ComboBox1", "Memo1"})
    QTest::newRow(name) << QString::fromLatin1(name) << true;
  for (const char* name : {"BitBtn1", "BitBtn4", "GroupBox1", "Form1"})
    QTest::newRow(name) << QString::fromLatin1(name) << false;
}

void WindowLayoutTest::preferredInputMethod() {
  QFETCH(QString, name);
  QFETCH(bool, carries);
  TForm1 form;
  // property() returns an invalid QVariant when the property was never set, so the rows marked
  // false require the property to be absent, not merely empty.
  const QVariant ime = control(form, name)->property("ImeName");
  if (carries)
    QCOMPARE(ime.toString(), QStringLiteral("王码五笔型输入法86版"));
  else
    QVERIFY(!ime.isValid());
}

// QTEST_MAIN supplies main(), which creates the application object and runs every slot. The moc
// include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
