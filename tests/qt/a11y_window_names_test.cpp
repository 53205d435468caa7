// SPDX-License-Identifier: GPL-3.0-or-later
// The names assistive technology reads for the window's controls, taken
// through Qt's accessibility interfaces as a screen reader's bridge takes
// them, and the error box's message read the same way.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "tform1.h"

namespace {

QString accessible_name(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// Every text that the object's accessible subtree offers by name.
void gather_names(QAccessibleInterface* iface, QStringList& names) {
  if (!iface) return;
  names << iface->text(QAccessible::Name);
  for (int i = 0; i < iface->childCount(); ++i) gather_names(iface->child(i), names);
}

}  // namespace

class WindowNamesTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { form_ = std::make_unique<fuli::TForm1>(); }
  void cleanup() { form_.reset(); }

  void controls_are_named_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("principal field") << "Edit1" << "基数";
    QTest::newRow("rate field") << "Edit2" << "利率";
    QTest::newRow("period count field") << "Edit3" << "时间";
    QTest::newRow("results pane") << "Memo1" << "模拟结果";
    // Buttons are named by their captions without the accelerator mark.
    QTest::newRow("Calculate button") << "BitBtn3" << "J计算模拟";
    QTest::newRow("Save button") << "BitBtn1" << "S保存结果";
    QTest::newRow("Clear button") << "BitBtn2" << "C清除模拟";
    QTest::newRow("Reset button") << "BitBtn4" << "重置";
    QTest::newRow("parameter panel") << "GroupBox1" << "参数设置";
    QTest::newRow("simulation panel") << "GroupBox2" << "模拟计算";
  }
  void controls_are_named() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QCOMPARE(accessible_name(form_->findChild<QWidget*>(control)), name);
  }

  void buttons_are_pressable() {
    for (QAbstractButton* button : {form_->BitBtn1, form_->BitBtn2, form_->BitBtn3, form_->BitBtn4}) {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
      QVERIFY(iface);
      QCOMPARE(iface->role(), QAccessible::Button);
      QAccessibleActionInterface* actions = iface->actionInterface();
      QVERIFY(actions);
      QVERIFY2(actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
               qPrintable(button->text()));
    }
  }

  // On Linux Qt names an editable combo box after its current text, so the
  // box's label must also reach its edit part, where screen readers find it.
  void unit_box_is_named() {
    fuli::UnitBox* box = form_->ComboBox1;
    QCOMPARE(box->accessibleName(), QStringLiteral("单位"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::ComboBox);
    const QString own = iface->text(QAccessible::Name);
    const QString edit_part = box->lineEdit() ? accessible_name(box->lineEdit()) : QString();
    QVERIFY2(own == QStringLiteral("单位") || edit_part == QStringLiteral("单位"),
             qPrintable(QStringLiteral("box named '%1', its edit part '%2'").arg(own, edit_part)));
  }

  void error_box_message_is_readable() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    form_->Edit3->setText(QStringLiteral("x"));

    QStringList names;
    bool box_seen = false;
    // The box runs its own modal loop: read it from inside that loop.
    QTimer probe;
    probe.setInterval(10);
    connect(&probe, &QTimer::timeout, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      probe.stop();
      box_seen = true;
      gather_names(QAccessible::queryAccessibleInterface(box), names);
      box->accept();
    });
    probe.start();
    form_->BitBtn3->click();

    QVERIFY(box_seen);
    QVERIFY2(names.contains(QStringLiteral("'x' is not a valid integer value.")),
             qPrintable(names.join(QStringLiteral(" | "))));
  }

 private:
  std::unique_ptr<fuli::TForm1> form_;
};

QTEST_MAIN(WindowNamesTest)
#include "a11y_window_names_test.moc"
