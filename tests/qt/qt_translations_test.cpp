// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in the system language: the context menus of the results
// pane and of the fields, and the save dialog's buttons. The system locale is the process's, so each
// language runs as a test of its own; FULI_EXPECT_LANGUAGE names the language
// expected ("zh" or "en").
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "form_test_support.h"
#include "qt_translations.h"

using fuli::test::ModalAnswer;

namespace {

// The actions' texts without their shortcuts.
QStringList action_texts(QMenu& menu) {
  QStringList texts;
  for (QAction* action : menu.actions())
    if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
  return texts;
}

}  // namespace

class QtTranslationsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { fuli::install_qt_translations(); }
  void paneContextMenu();
  void fieldContextMenu();
  void saveDialogButtons();
};

void QtTranslationsTest::paneContextMenu() {
  auto form = fuli::test::shown_form();
  std::unique_ptr<QMenu> menu(form->Memo1->createStandardContextMenu());
  const QStringList texts = action_texts(*menu);
  const bool chinese = qgetenv("FULI_EXPECT_LANGUAGE") == "zh";
  QVERIFY2(texts.contains(chinese ? QStringLiteral("复制(&C)") : QStringLiteral("&Copy")),
           qPrintable(texts.join(u'|')));
  QVERIFY2(texts.contains(chinese ? QStringLiteral("粘贴(&P)") : QStringLiteral("&Paste")),
           qPrintable(texts.join(u'|')));
}

void QtTranslationsTest::fieldContextMenu() {
  auto form = fuli::test::shown_form();
  std::unique_ptr<QMenu> menu(form->Edit1->createStandardContextMenu());
  const QStringList texts = action_texts(*menu);
  const bool chinese = qgetenv("FULI_EXPECT_LANGUAGE") == "zh";
  QVERIFY2(texts.contains(chinese ? QStringLiteral("撤消(&U)") : QStringLiteral("&Undo")),
           qPrintable(texts.join(u'|')));
  QVERIFY2(texts.contains(chinese ? QStringLiteral("粘贴(&P)") : QStringLiteral("&Paste")),
           qPrintable(texts.join(u'|')));
}

void QtTranslationsTest::saveDialogButtons() {
  auto form = fuli::test::shown_form();
  QStringList buttons;
  ModalAnswer answer([&](QWidget* modal) {
    for (QPushButton* button : modal->findChildren<QPushButton*>()) buttons << button->text();
    static_cast<QDialog*>(modal)->reject();
  });
  const fuli::SaveDialogSettings settings{"保存复利计算结果", "*.TXT|*.TXT", "TXT"};
  form->window_layer().ask_save_path(settings, "");
  const bool chinese = qgetenv("FULI_EXPECT_LANGUAGE") == "zh";
  QVERIFY2(buttons.contains(chinese ? QStringLiteral("取消") : QStringLiteral("Cancel")),
           qPrintable(buttons.join(u'|')));
}

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations_test.moc"
