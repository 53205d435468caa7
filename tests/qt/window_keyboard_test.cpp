// SPDX-License-Identifier: GPL-3.0-or-later
// The window's keyboard: tab order, accelerators with Alt and alone, Enter,
// Space and Escape, AutoSelect, and the unit box's inline completion. The
// buttons' commands are disconnected here; only which button is clicked counts.
#include <QSignalSpy>
#include <QtTest>

#include "form_test_support.h"
#include "line_editor.h"
#include "unit_box.h"

using fuli::TForm1;
using fuli::test::control;

namespace {

// Keeps the buttons' clicked signals firing while their commands are gone, so spies can count
// clicks and no calculation, save or reset runs.
std::unique_ptr<TForm1> form_without_commands() {
  auto form = fuli::test::shown_form();
  for (QPushButton* b : {static_cast<QPushButton*>(form->BitBtn1), static_cast<QPushButton*>(form->BitBtn2),
                         static_cast<QPushButton*>(form->BitBtn3), static_cast<QPushButton*>(form->BitBtn4)})
    QObject::disconnect(b, &QPushButton::clicked, form.get(), nullptr);
  return form;
}

// Names the focused control by comparing the application's focus widget with each of nine controls
// in turn. It returns "?" when focus is on none of them, so a failed comparison still shows that
// focus left the checked controls.
QString focus_name(TForm1& form) {
  for (const char* name : {"Edit1", "Edit2", "Edit3", "BitBtn4", "ComboBox1", "Memo1", "BitBtn1",
                           "BitBtn2", "BitBtn3"})
    if (control(form, QString::fromLatin1(name)) == QApplication::focusWidget())
      return QString::fromLatin1(name);
  return QStringLiteral("?");
}

}  // namespace

class WindowKeyboardTest : public QObject {
  Q_OBJECT
 private slots:
  void tabOrder();
  void backtabOrder();
  void keys_data();
  void keys();
  void acceleratorNeedsFocusableButton();
  void autoSelect();
  void mouseClickPlacesCaret();
  void unitBoxCompletion_data();
  void unitBoxCompletion();
  void unitBoxTakesOtherText();
  void completionIgnoresLetterCase();
};

// The nine expected stops end back on Edit1, so the cycle wraps once and the form must start with
// focus on Edit1; any other starting control would shift every entry.
void WindowKeyboardTest::tabOrder() {
  auto form = form_without_commands();
  const QStringList expected = {"Edit2", "Edit3",   "BitBtn4", "ComboBox1", "Memo1",
                                "BitBtn1", "BitBtn2", "BitBtn3", "Edit1"};
  QStringList visited;
  for (int i = 0; i < expected.size(); ++i) {
    // The key goes to whichever control holds focus now, not to a fixed widget, so each press
    // starts from where the previous Tab left focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << focus_name(*form);
  }
  QCOMPARE(visited, expected);
}

// Goes through the same nine stops as tabOrder, in reverse, again ending on Edit1.
void WindowKeyboardTest::backtabOrder() {
  auto form = form_without_commands();
  const QStringList expected = {"BitBtn3",   "BitBtn2", "BitBtn1", "Memo1", "ComboBox1",
                                "BitBtn4", "Edit3",   "Edit2",   "Edit1"};
  QStringList visited;
  for (int i = 0; i < expected.size(); ++i) {
    // Shift+Tab reaches widgets as Key_Backtab with the Shift modifier, so the test sends that
    // pair.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    visited << focus_name(*form);
  }
  QCOMPARE(visited, expected);
}

// Rows: the focused control, the key and its modifiers, then the button that
// must be clicked ("" for none) and the focused control's text after.
void WindowKeyboardTest::keys_data() {
  QTest::addColumn<QString>("focus");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("clicked");
  QTest::addColumn<QString>("textAfter");
  // Modifiers are kept as plain ints so they fit an int column. Alt and Shift are separate flag
  // bits, so alt + shift is their union.
  const int alt = Qt::AltModifier;
  const int none = Qt::NoModifier;
  const int shift = Qt::ShiftModifier;
  // The accelerators in these rows are J for BitBtn3, S for BitBtn1 and C for BitBtn2. The unit
  // box keeps its starting text through every row, so its textAfter is that text rather than "".
  QTest::newRow("Alt+J in a field") << "Edit1" << int(Qt::Key_J) << alt << "BitBtn3" << "";
  QTest::newRow("Alt+S in the pane") << "Memo1" << int(Qt::Key_S) << alt << "BitBtn1" << "";
  QTest::newRow("Alt+C in the unit box") << "ComboBox1" << int(Qt::Key_C) << alt
                                         << "BitBtn2" << QStringLiteral("年");
  QTest::newRow("Alt+J on Reset") << "BitBtn4" << int(Qt::Key_J) << alt << "BitBtn3" << "";
  QTest::newRow("Alt+Shift+J in a field") << "Edit1" << int(Qt::Key_J) << alt + shift << "BitBtn3"
                                          << "";
  QTest::newRow("Alt+Shift+S in the pane") << "Memo1" << int(Qt::Key_S) << alt + shift << "BitBtn1"
                                           << "";
  QTest::newRow("Alt+Shift+C in the unit box") << "ComboBox1" << int(Qt::Key_C) << alt + shift
                                               << "BitBtn2" << QStringLiteral("年");
  QTest::newRow("Alt+Shift+J on Save") << "BitBtn1" << int(Qt::Key_J) << alt + shift << "BitBtn3"
                                       << "";
  // An Alt letter that no button uses clicks nothing, and it is not typed either, so the field
  // stays empty.
  QTest::newRow("Alt+R in a field types nothing") << "Edit2" << int(Qt::Key_R) << alt << "" << "";
  QTest::newRow("Alt+Z in the pane types nothing") << "Memo1" << int(Qt::Key_Z) << alt << "" << "";
  QTest::newRow("Alt+M in the unit box types nothing") << "ComboBox1" << int(Qt::Key_M) << alt << ""
                                                       << QStringLiteral("年");
  QTest::newRow("Alt+Shift+Q in the count field types nothing")
      << "Edit3" << int(Qt::Key_Q) << alt + shift << "" << "";
  QTest::newRow("Alt+Q on Calculate clicks nothing") << "BitBtn3" << int(Qt::Key_Q) << alt << ""
                                                     << "";
  // Without Alt, a letter is typed in text controls. On a focused button the same letter acts as
  // an accelerator, and Shift makes no difference (J on BitBtn2).
  QTest::newRow("j in a field types") << "Edit2" << int(Qt::Key_J) << none << "" << "j";
  QTest::newRow("j in the pane types") << "Memo1" << int(Qt::Key_J) << none << "" << "j";
  QTest::newRow("j in the count field types") << "Edit3" << int(Qt::Key_J) << none << "" << "j";
  QTest::newRow("j on Save clicks Calculate") << "BitBtn1" << int(Qt::Key_J) << none
                                              << "BitBtn3" << "";
  QTest::newRow("J on Clear clicks Calculate") << "BitBtn2" << int(Qt::Key_J) << shift
                                               << "BitBtn3" << "";
  QTest::newRow("s on Reset clicks Save") << "BitBtn4" << int(Qt::Key_S) << none << "BitBtn1" << "";
  QTest::newRow("c on Calculate clicks Clear") << "BitBtn3" << int(Qt::Key_C) << none
                                               << "BitBtn2" << "";
  QTest::newRow("x on Save clicks nothing") << "BitBtn1" << int(Qt::Key_X) << none << "" << "";
  // Return and keypad Enter click the focused button. In a field or the unit box they do nothing,
  // and in the pane they insert a line break.
  QTest::newRow("Enter on Save") << "BitBtn1" << int(Qt::Key_Return) << none << "BitBtn1" << "";
  QTest::newRow("keypad Enter on Reset") << "BitBtn4" << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                         << "BitBtn4" << "";
  QTest::newRow("Enter in a field") << "Edit1" << int(Qt::Key_Return) << none << "" << "";
  QTest::newRow("Enter in the unit box") << "ComboBox1" << int(Qt::Key_Return) << none
                                         << "" << QStringLiteral("年");
  QTest::newRow("Enter in the pane") << "Memo1" << int(Qt::Key_Return) << none << "" << "\n";
  QTest::newRow("Space on Clear") << "BitBtn2" << int(Qt::Key_Space) << none << "BitBtn2" << "";
  // Escape clicks nothing, neither on a button nor in a field.
  QTest::newRow("Escape on Calculate") << "BitBtn3" << int(Qt::Key_Escape) << none << "" << "";
  QTest::newRow("Escape in a field") << "Edit1" << int(Qt::Key_Escape) << none << "" << "";
}

void WindowKeyboardTest::keys() {
  QFETCH(QString, focus);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QString, clicked);
  QFETCH(QString, textAfter);
  auto form = form_without_commands();
  QWidget* target = control(*form, focus);
  // Focus is set and then checked, so a row fails at once if the control cannot take focus, rather
  // than sending its key somewhere else.
  target->setFocus(Qt::OtherFocusReason);
  QCOMPARE(QApplication::focusWidget(), target);

  // One spy per button, keyed by the same names as the clicked column, so each spy can be matched
  // with the expected button by name.
  std::map<QString, std::unique_ptr<QSignalSpy>> spies;
  for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"})
    spies[name] = std::make_unique<QSignalSpy>(
        static_cast<QPushButton*>(control(*form, QString::fromLatin1(name))), &QPushButton::clicked);

  QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

  for (const auto& [name, spy] : spies)
    QCOMPARE(spy->count(), name == clicked ? 1 : 0);
  // Neither a click made by an accelerator nor a typed key may move focus away from the control
  // that received the key.
  QCOMPARE(QApplication::focusWidget(), target);
  // Only text controls get a text check. For a focused button none of the three branches match, so
  // textAfter is not used in those rows.
  if (auto* edit = qobject_cast<fuli::LineEditor*>(target)) QCOMPARE(edit->text(), textAfter);
  if (target == form->Memo1) QCOMPARE(form->Memo1->text(), textAfter);
  if (target == form->ComboBox1) QCOMPARE(form->ComboBox1->currentText(), textAfter);
}

void WindowKeyboardTest::acceleratorNeedsFocusableButton() {
  auto form = form_without_commands();
  // A disabled BitBtn3 must ignore both its Alt accelerator from a field and its plain-letter
  // accelerator from another button.
  form->BitBtn3->setEnabled(false);
  QSignalSpy spy(form->BitBtn3, &QPushButton::clicked);
  QTest::keyClick(form->Edit1, Qt::Key_J, Qt::AltModifier);
  form->BitBtn1->setFocus();
  QTest::keyClick(form->BitBtn1, Qt::Key_J);
  QCOMPARE(spy.count(), 0);
}

// Entering a field with Tab or Shift+Tab selects all of its text, so typing replaces the old
// value.
void WindowKeyboardTest::autoSelect() {
  auto form = form_without_commands();
  form->Edit2->setText(QStringLiteral("abc"));
  form->Edit1->setText(QStringLiteral("xyz"));
  QTest::keyClick(form->Edit1, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), form->Edit2);
  QCOMPARE(form->Edit2->selectedText(), QStringLiteral("abc"));
  QTest::keyClick(form->Edit2, Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), form->Edit1);
  QCOMPARE(form->Edit1->selectedText(), QStringLiteral("xyz"));
}

void WindowKeyboardTest::mouseClickPlacesCaret() {
  auto form = form_without_commands();
  form->Edit3->setText(QStringLiteral("123456"));
  // The click lands 4 pixels inside the right edge. The caret goes after the last of the six
  // characters (position 6), and nothing is selected, unlike entry by Tab.
  QTest::mouseClick(form->Edit3, Qt::LeftButton, {}, QPoint(form->Edit3->width() - 4, 10));
  QCOMPARE(QApplication::focusWidget(), form->Edit3);
  QVERIFY(!form->Edit3->hasSelectedText());
  QCOMPARE(form->Edit3->cursorPosition(), 6);
}

// Rows: the box's text and selection before, the typed text, then the text,
// the selected part and the current item after.
void WindowKeyboardTest::unitBoxCompletion_data() {
  QTest::addColumn<QString>("before");
  QTest::addColumn<bool>("allSelected");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("after");
  QTest::addColumn<QString>("selected");
  // With the whole text selected, the typed character replaces it. It matches one item fully, so
  // nothing is left selected to complete.
  QTest::newRow("picks 月 over the selection") << "年" << true << "月" << "月" << "" ;
  QTest::newRow("picks 日 in an empty box") << "" << false << "日" << "日" << "";
  // Without a selection the character is appended after the existing text. The result matches no
  // item and stays as typed.
  QTest::newRow("appends without selection") << "年" << false << "月" << "年月" << "";
  QTest::newRow("other text stays typed") << "" << false << "周" << "周" << "";
}

void WindowKeyboardTest::unitBoxCompletion() {
  QFETCH(QString, before);
  QFETCH(bool, allSelected);
  QFETCH(QString, typed);
  QFETCH(QString, after);
  QFETCH(QString, selected);
  auto form = form_without_commands();
  fuli::UnitBox* box = form->ComboBox1;
  box->setFocus(Qt::OtherFocusReason);
  box->setEditText(before);
  // The selection is set explicitly in every row, so each row decides whether typing replaces the
  // text or appends to it.
  if (allSelected) box->lineEdit()->selectAll();
  else box->lineEdit()->deselect();
  fuli::test::type_text(box, typed);
  QCOMPARE(box->currentText(), after);
  QCOMPARE(box->lineEdit()->selectedText(), selected);
  // The box keeps its three items, because typing never adds one.
  QCOMPARE(box->count(), 3);
}

void WindowKeyboardTest::unitBoxTakesOtherText() {
  auto form = form_without_commands();
  fuli::UnitBox* box = form->ComboBox1;
  box->setFocus(Qt::OtherFocusReason);
  box->lineEdit()->selectAll();
  fuli::test::type_text(box, QStringLiteral("周"));
  // Enter keeps the text that matches no item as the current text, without adding an item.
  QTest::keyClick(box, Qt::Key_Return);
  QCOMPARE(box->currentText(), QStringLiteral("周"));
  QCOMPARE(box->count(), 3);
  // read_text returns code-page-936 bytes, not a QString, so the comparison is made on a
  // std::string.
  QCOMPARE(form->window_layer().read_text(fuli::Control::Unit), std::string("\xD6\xDC"));
}

void WindowKeyboardTest::completionIgnoresLetterCase() {
  // The parent is declared before the box, so the box is destroyed first and leaves the parent's
  // child list before the parent deletes its children.
  QWidget parent;
  fuli::UnitBox box({QStringLiteral("Year"), QStringLiteral("Yield"), QStringLiteral("Month")},
                    &parent);
  box.setEditText(QString());
  // A lowercase y still completes to the first item that matches, Year, in list order. The
  // completed tail "ear" is selected so that the next key replaces it.
  fuli::test::type_text(&box, QStringLiteral("y"));
  QCOMPARE(box.currentText(), QStringLiteral("Year"));
  QCOMPARE(box.lineEdit()->selectedText(), QStringLiteral("ear"));
  fuli::test::type_text(&box, QStringLiteral("I"));
  QCOMPARE(box.currentText(), QStringLiteral("Yield"));
  QCOMPARE(box.lineEdit()->selectedText(), QStringLiteral("eld"));
  QCOMPARE(box.currentIndex(), 1);
  box.setEditText(QString());
  // m completes to Month and shows the item's capital M. X then replaces the selected tail and
  // matches no item, so "MX" stays as typed.
  fuli::test::type_text(&box, QStringLiteral("mX"));
  QCOMPARE(box.currentText(), QStringLiteral("MX"));
}

QTEST_MAIN(WindowKeyboardTest)
#include "window_keyboard_test.moc"
