// SPDX-License-Identifier: GPL-3.0-or-later
// The window layer of the Qt main window, and the commands run through it:
// the pane's text and the append rule, fields, the error box, the save
// dialog, progress, closing, and the decimal separator.
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QtTest>

#include "branding.h"
#include "default_extension.h"
#include "error_box.h"
#include "form_test_support.h"
#include "fuli/gbk.h"
#include "save_dialog.h"
#include "support/locale_environments.h"

using fuli::ResultsPane;
using fuli::TForm1;
using fuli::test::ModalAnswer;

namespace {

// Converts a QString through UTF-8 into code-page-936 bytes, the form in which the window layer
// takes and returns text.
std::string gbk(const QString& text) { return fuli::utf8_to_gbk(text.toStdString()); }

// The parts of a message box that are recorded before the box is accepted, since the box is gone
// by the time the action returns.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  Qt::WindowModality modality = Qt::NonModal;
};

// Runs `action`, which must show one message box; records and accepts it.
SeenBox box_shown_by(const std::function<void()>& action) {
  SeenBox seen;
  // The callback sees every modal widget. Modals that are not message boxes are ignored and stay
  // open.
  ModalAnswer answer([&seen](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return;
    seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
            box->windowModality()};
    // Accepting the box ends its modal loop, so the action, and with it this function, can return.
    box->accept();
  });
  action();
  // Only a warning is raised. The returned SeenBox then keeps its defaults (empty text, NoIcon),
  // so the caller's comparisons fail instead.
  if (!answer.seen()) qWarning("no modal box was shown");
  return seen;
}

// Edit1 holds the principal, Edit2 the rate and Edit3 the count of periods.
void fill(TForm1& form, const QString& principal, const QString& rate, const QString& count) {
  form.Edit1->setText(principal);
  form.Edit2->setText(rate);
  form.Edit3->setText(count);
}

}  // namespace

class WindowLayerTest : public QObject {
  Q_OBJECT
 private slots:
  void appendRule_data();
  void appendRule();
  void batchMatchesOneByOne_data();
  void batchMatchesOneByOne();
  void paneTextCrLf();
  void paneTextAsGbk_data();
  void paneTextAsGbk();
  void emptyPane();
  void paneRoomForTheRun_data();
  void paneRoomForTheRun();
  void longLineWrapsAnywhere_data();
  void longLineWrapsAnywhere();
  void typedLongLineWrapsAnywhere();
  void fieldsCrossAsGbk();
  void fieldAlreadyHoldingTextIsLeftAlone();
  void readsEveryControl();
  void errorBox_data();
  void errorBox();
  void errorBoxGivesFocusBack();
  void errorBoxReleasesPressedButton();
  void longMessageShowsPromptly();
  void shortenedText_data();
  void shortenedText();
  void saveDialogSettings();
  void saveDialogExtension_data();
  void saveDialogExtension();
  void saveDialogProposesPath();
  void saveDialogCancel();
  void saveDialogKeepsStateInMemory();
  void saveTellsOfCharactersWrittenAsQuestionMarks();
  void saveOfTextCodePage936HoldsTellsNothing();
  void defaultExtension_data();
  void defaultExtension();
  void nameFilters();
  void progressDialog();
  void closeRequestsTwoPages();
  void calculateFillsPane();
  void calculateWithEmptyFields();
  void overflowKeepsLines();
  void resetAndClear();
  void decimalSeparatorFromLocale();
  // Last: the quit request ends every later modal loop at once.
  void sessionEndRequestsNothing();
};

// The rule, traced one line at a time: when the pane is empty or ends with a break, the line is
// added followed by CRLF. When the pane ends open, CRLF comes first and the line stays open. So
// "x" plus a gives "x\r\na", then b gives "x\r\na\r\nb". Existing LF breaks come out as CRLF.
void WindowLayerTest::appendRule_data() {
  QTest::addColumn<QString>("before");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QString>("after");
  QTest::newRow("empty pane") << "" << QStringList{"a", "b"} << "a\r\nb\r\n";
  QTest::newRow("ends with a break") << "x\n" << QStringList{"a"} << "x\r\na\r\n";
  QTest::newRow("ends open") << "x" << QStringList{"a"} << "x\r\na";
  QTest::newRow("ends open, two lines") << "x" << QStringList{"a", "b"} << "x\r\na\r\nb";
  QTest::newRow("empty line on open text") << "x" << QStringList{"", "a"} << "x\r\na\r\n";
  QTest::newRow("empty line on empty pane") << "" << QStringList{""} << "\r\n";
  QTest::newRow("blank lines kept") << "\n\n" << QStringList{"a"} << "\r\n\r\na\r\n";
}

void WindowLayerTest::appendRule() {
  QFETCH(QString, before);
  QFETCH(QStringList, lines);
  QFETCH(QString, after);
  TForm1 form;
  form.Memo1->set_text(before);
  // Each line is appended by a separate call, so the rule is checked across calls. pane_text gives
  // bytes, which are converted back to UTF-8 for the comparison.
  for (const QString& line : lines) form.window_layer().append_lines({gbk(line)});
  QCOMPARE(QString::fromStdString(fuli::gbk_to_utf8(form.window_layer().pane_text())), after);
}

void WindowLayerTest::batchMatchesOneByOne_data() {
  QTest::addColumn<QString>("before");
  QTest::newRow("empty pane") << "";
  QTest::newRow("text ends open") << "x";
  QTest::newRow("text ends with a break") << "x\n";
  QTest::newRow("a line break only") << "\n";
  QTest::newRow("two lines, the last open") << "a\nb";
}

void WindowLayerTest::batchMatchesOneByOne() {
  QFETCH(QString, before);
  // Six lines, including a multi-byte line and runs of empty lines, which exercise the open-end
  // rule between lines of one batch.
  const std::vector<std::string> lines = {gbk("第1年收益=:1050"), "", "b", "", "", "c"};
  TForm1 one;
  one.Memo1->set_text(before);
  for (const std::string& line : lines) one.window_layer().append_lines({line});
  TForm1 batch;
  batch.Memo1->set_text(before);
  batch.window_layer().append_lines(lines);
  QCOMPARE(batch.window_layer().pane_text(), one.window_layer().pane_text());
}

void WindowLayerTest::paneTextCrLf() {
  TForm1 form;
  form.Memo1->setFocus();
  form.Memo1->set_text(QStringLiteral("第1年"));
  // The caret goes to the end, so the keys act after the existing text.
  form.Memo1->set_caret(form.Memo1->text().size());
  QTest::keyClick(form.Memo1, Qt::Key_Return);
  // Return and Shift+Return each insert one break. In pane_text both come out as CRLF, ahead of
  // the typed z.
  QTest::keyClick(form.Memo1, Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(form.Memo1, "z");
  QCOMPARE(form.window_layer().pane_text(), "\xB5\xDA" "1\xC4\xEA\r\n\r\nz");
}

// What the user types into the pane reaches Save as code page 936; what the
// code page cannot hold becomes "?", one for each character.
void WindowLayerTest::paneTextAsGbk_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("ascii") << QStringLiteral("a1.") << QByteArray("a1.");
  QTest::newRow("chinese") << QStringLiteral("月日") << QByteArray("\xD4\xC2\xC8\xD5");
  // A character beyond U+FFFF takes two UTF-16 units but still becomes a single "?".
  QTest::newRow("beyond U+FFFF") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
  QTest::newRow("lone surrogate") << (QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y"))
                                  << QByteArray("x?y");
  // The pane's LF becomes CRLF in the bytes, as in paneTextCrLf.
  QTest::newRow("two lines") << QStringLiteral("年\n月") << QByteArray("\xC4\xEA\r\n\xD4\xC2");
}

void WindowLayerTest::paneTextAsGbk() {
  QFETCH(QString, typed);
  QFETCH(QByteArray, bytes);
  TForm1 form;
  form.Memo1->set_text(typed);
  QCOMPARE(form.window_layer().pane_text(), bytes.toStdString());
}

void WindowLayerTest::emptyPane() {
  TForm1 form;
  form.Memo1->set_text(QStringLiteral("abc"));
  form.window_layer().empty_pane();
  QCOMPARE(form.window_layer().pane_text(), std::string());
  // empty_pane also drops the undo history, so Undo cannot bring the emptied text back.
  QVERIFY(!form.Memo1->is_undo_available());
}

// The first progress report of a run, which comes after its first batch,
// makes room for the whole run, so the later batches go in without the
// pane's buffer growing; a run longer than the pane takes is judged by the
// pane's limit.
void WindowLayerTest::paneRoomForTheRun_data() {
  QTest::addColumn<long long>("periods");
  QTest::addColumn<qsizetype>("lines_judged");
  QTest::newRow("100,000 periods") << 100'000LL << qsizetype(100'000);
  QTest::newRow("more periods than the pane takes") << 3'000'000'000LL << qsizetype(2'000'000);
}

void WindowLayerTest::paneRoomForTheRun() {
  QFETCH(long long, periods);
  QFETCH(qsizetype, lines_judged);
  TForm1 form;
  auto& layer = form.window_layer();
  layer.empty_pane();
  std::vector<std::string> batch;
  for (int i = 0; i < 1000; ++i) batch.push_back("line " + std::to_string(1'000'000 + i).substr(1));
  layer.append_lines(batch);
  // The first report follows the first batch of 1000 lines, and this is where room for the whole
  // run is made.
  QVERIFY(layer.report_progress(1000, periods));
  const fuli::text::Document& text = form.Memo1->editor().document();
  const qsizetype capacity = text.capacity();
  constexpr qsizetype kLineUnits = 12;  // "line 000000" and its break
  // The reserved room must be at least one line's units for each judged line and under twice that.
  // For 100,000 periods that is at least 1,200,000 units and under 2,400,000. For the longer run
  // it is judged at 2,000,000 lines, so between 24,000,000 and 48,000,000.
  QCOMPARE_GE(capacity, lines_judged * kLineUnits);
  QCOMPARE_LT(capacity, lines_judged * kLineUnits * 2);
  // Twenty more batches bring the pane to 21,000 lines in all, well within the room reserved, so
  // the capacity must not change.
  for (int more = 0; more < 20; ++more) {
    layer.append_lines(batch);
    QVERIFY(layer.report_progress(1000 * (more + 2), periods));
  }
  QCOMPARE(text.capacity(), capacity);
  layer.end_progress();
}

// Which lines wrap at a fixed count of characters a row: those of 10,000
// characters or more, each on its own.
void WindowLayerTest::longLineWrapsAnywhere_data() {
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QList<bool>>("fixed");
  QTest::newRow("result lines") << QStringList{"第1年收益=:1050", "a b c"} << QList<bool>{false, false};
  QTest::newRow("9,999 characters") << QStringList{QString(9999, u'7')} << QList<bool>{false};
  QTest::newRow("10,000 characters") << QStringList{QString(10000, u'7')} << QList<bool>{true};
  QTest::newRow("one long among short ones")
      << QStringList{"x", QString(10000, u'7'), "y"} << QList<bool>{false, true, false};
}

void WindowLayerTest::longLineWrapsAnywhere() {
  QFETCH(QStringList, lines);
  QFETCH(QList<bool>, fixed);
  auto form = fuli::test::shown_form();
  // These lines go through the pane's QStringList append_lines, not through the window layer's
  // byte version.
  form->Memo1->append_lines(lines);
  for (qsizetype line = 0; line < fixed.size(); ++line)
    QCOMPARE(form->Memo1->wraps_at_fixed_count(line), fixed[line]);
  form->Memo1->empty();
  QVERIFY(!form->Memo1->wraps_at_fixed_count(0));
}

// A line that grows long by typing, and one that two lines make when the line
// break between them is deleted.
void WindowLayerTest::typedLongLineWrapsAnywhere() {
  auto form = fuli::test::shown_form();
  ResultsPane* pane = form->Memo1;
  // 9,999 characters is one below the 10,000 at which a line wraps at a fixed count.
  pane->set_text(QString(9999, u'7'));
  QVERIFY(!pane->wraps_at_fixed_count(0));
  pane->setFocus();
  QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
  // Ctrl+End puts the caret at the end of the text, and the typed 8 brings the line to 10,000
  // characters.
  QTest::keyClick(pane, Qt::Key_8);
  QVERIFY(pane->wraps_at_fixed_count(0));
  pane->select_all();
  QTest::keyClick(pane, Qt::Key_Delete);
  QVERIFY(!pane->wraps_at_fixed_count(0));
  // Two lines of 5,000 characters each, both below the limit.
  pane->set_text(QString(5000, u'7') + u'\n' + QString(5000, u'7'));
  QVERIFY(!pane->wraps_at_fixed_count(0));
  // Position 5000 is the end of the first line, before the break, so Delete removes the break and
  // joins the lines into one of 10,000 characters.
  pane->set_caret(5000);
  QTest::keyClick(pane, Qt::Key_Delete);
  QCOMPARE(pane->line_count(), 1);
  QVERIFY(pane->wraps_at_fixed_count(0));
}

void WindowLayerTest::fieldsCrossAsGbk() {
  TForm1 form;
  // set_field_text takes code-page-936 bytes and shows them as Unicode. read_text converts back
  // the other way.
  form.window_layer().set_field_text(fuli::Field::Principal, "\xD6\xDC" "1");  // "周1"
  QCOMPARE(form.Edit1->text(), QStringLiteral("周1"));
  form.Edit2->setText(QStringLiteral("年0.5"));
  QCOMPARE(form.window_layer().read_text(fuli::Control::Rate), "\xC4\xEA" "0.5");
}

void WindowLayerTest::fieldAlreadyHoldingTextIsLeftAlone() {
  TForm1 form;
  form.Edit3->setText(QStringLiteral("12"));
  form.Edit3->selectAll();
  // Setting the text a field already holds leaves the field untouched, so its selection survives.
  // Different text replaces the old text.
  form.window_layer().set_field_text(fuli::Field::PeriodCount, "12");
  QVERIFY(form.Edit3->hasSelectedText());
  form.window_layer().set_field_text(fuli::Field::PeriodCount, "13");
  QCOMPARE(form.Edit3->text(), QStringLiteral("13"));
}

void WindowLayerTest::readsEveryControl() {
  TForm1 form;
  fill(form, "1", "2", "3");
  auto& layer = form.window_layer();
  QCOMPARE(layer.read_text(fuli::Control::Principal), "1");
  QCOMPARE(layer.read_text(fuli::Control::Rate), "2");
  QCOMPARE(layer.read_text(fuli::Control::PeriodCount), "3");
  // The unit box needs no setup: its starting text is read.
  QCOMPARE(layer.read_text(fuli::Control::Unit), "\xC4\xEA");
}

// The rule shown by these rows: a period is added unless the message already ends in ".", "!" or
// ")". "?", ":" and a Chinese character still get one, an empty message stays empty, and each NUL
// byte is shown as a blank.
void WindowLayerTest::errorBox_data() {
  QTest::addColumn<QByteArray>("message");
  QTest::addColumn<QString>("shown");
  QTest::newRow("overflow") << QByteArray("Floating point overflow") << "Floating point overflow.";
  QTest::newRow("ends in .") << QByteArray("Done.") << "Done.";
  QTest::newRow("ends in !") << QByteArray("Stop!") << "Stop!";
  QTest::newRow("ends in )") << QByteArray("(x)") << "(x)";
  QTest::newRow("ends in ?") << QByteArray("Why?") << "Why?.";
  QTest::newRow("ends in :") << QByteArray("a:") << "a:.";
  QTest::newRow("ends in Chinese") << QByteArray("\xB4\xED\xCE\xF3") << QStringLiteral("错误.");
  QTest::newRow("empty") << QByteArray() << "";
  // The explicit length of 35 keeps the NUL byte and the text after it, where the plain char*
  // constructor would stop at the NUL.
  QTest::newRow("NUL shown as a blank")
      << QByteArray("'12\0x' is not a valid integer value", 35) << "'12 x' is not a valid integer value.";
}

void WindowLayerTest::errorBox() {
  QFETCH(QByteArray, message);
  QFETCH(QString, shown);
  auto form = fuli::test::shown_form();
  const SeenBox box =
      box_shown_by([&] { form->window_layer().show_error(message.toStdString()); });
  QCOMPARE(box.text, shown);
  // The application title of this test program's path.
  QCOMPARE(box.title, QStringLiteral("qt_window_layer_test"));
  // The error box has the critical icon, an OK button only, and is modal for the whole
  // application.
  QCOMPARE(box.icon, QMessageBox::Critical);
  QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(box.modality, Qt::ApplicationModal);
}

void WindowLayerTest::errorBoxGivesFocusBack() {
  auto form = fuli::test::shown_form();
  form->Edit2->setText(QStringLiteral("abc"));
  form->Edit2->setFocus(Qt::OtherFocusReason);
  form->Edit2->setCursorPosition(1);
  box_shown_by([&] { form->window_layer().show_error("x"); });
  // QTRY_COMPARE keeps running the event loop until its timeout, since focus may come back only
  // through later events.
  QTRY_COMPARE(QApplication::focusWidget(), form->Edit2);
  // Focus comes back without the text being selected, unlike entry by Tab, where AutoSelect
  // selects it all.
  QVERIFY(!form->Edit2->hasSelectedText());
}

void WindowLayerTest::errorBoxReleasesPressedButton() {
  auto form = fuli::test::shown_form();
  // The button is held down when the box appears. Showing the box must release it, so the button
  // is not left looking pressed.
  form->BitBtn1->setDown(true);
  box_shown_by([&] { form->window_layer().show_error("x"); });
  QVERIFY(!form->BitBtn1->isDown());
}

void WindowLayerTest::longMessageShowsPromptly() {
  auto form = fuli::test::shown_form();
  // The field has 1 << 20 characters (1,048,576). The box still shows under 1,100 characters,
  // keeping the head and the tail on either side of " … ", and it still gets its closing period.
  const std::string field(1 << 20, '7');
  const std::string message = "'" + field + "' is not a valid integer value";
  const SeenBox box = box_shown_by([&] { form->window_layer().show_error(message); });
  QVERIFY(box.text.size() < 1100);
  QVERIFY(box.text.startsWith(QStringLiteral("'777")));
  QVERIFY(box.text.endsWith(QStringLiteral("7' is not a valid integer value.")));
  QVERIFY(box.text.contains(QStringLiteral(" … ")));
}

void WindowLayerTest::shortenedText_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("shown");
  QTest::newRow("short") << "abc" << "abc";
  QTest::newRow("1000 chars kept") << QString(1000, u'a') << QString(1000, u'a');
  // 1,001 characters are one too many: the middle character gives way to " … ", leaving 500 on
  // each side.
  QTest::newRow("1001 chars cut") << QString(500, u'a') + u'b' + QString(500, u'c')
                                  << QString(500, u'a') + " … " + QString(500, u'c');
  QString lines;
  for (int i = 1; i <= 30; ++i) lines += QString::number(i) + u'\n';
  lines += "end";
  QString head, tail;
  for (int i = 1; i <= 12; ++i) head += QString::number(i) + (i < 12 ? "\n" : "");
  for (int i = 20; i <= 30; ++i) tail += QString::number(i) + u'\n';
  QTest::newRow("many lines cut") << lines << head + " … " + tail + "end";
}

void WindowLayerTest::shortenedText() {
  QFETCH(QString, text);
  QFETCH(QString, shown);
  QCOMPARE(fuli::shortened_for_box(text), shown);
}

void WindowLayerTest::saveDialogSettings() {
  QTemporaryDir dir;
  // The temporary folder is made the current one, since the dialog is expected to open there when
  // no path is proposed.
  QVERIFY(QDir::setCurrent(dir.path()));
  auto form = fuli::test::shown_form();
  QString title, directory;
  QStringList filters;
  QFileDialog::Options options;
  QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
  bool sizeGrip = false;
  ModalAnswer answer([&](QWidget* modal) {
    auto* d = qobject_cast<QFileDialog*>(modal);
    if (!d) return;
    title = d->windowTitle();
    filters = d->nameFilters();
    options = d->options();
    mode = d->acceptMode();
    directory = d->directory().absolutePath();
    sizeGrip = d->isSizeGripEnabled();
    d->reject();
  });
  const fuli::SaveDialogSettings settings{"保存复利计算结果", "*.TXT|*.TXT", "TXT"};
  QVERIFY(!form->window_layer().ask_save_path(settings, "").has_value());
  QCOMPARE(title, QStringLiteral("保存复利计算结果"));
  QCOMPARE(filters, QStringList{"*.TXT"});
  // The dialog must be Qt's own widget dialog; these tests find its parts as widgets. Overwriting
  // an existing file is not confirmed, and the dialog is not read-only.
  QVERIFY(options.testFlag(QFileDialog::DontUseNativeDialog));
  QVERIFY(options.testFlag(QFileDialog::DontConfirmOverwrite));
  QVERIFY(!options.testFlag(QFileDialog::ReadOnly));
  QCOMPARE(mode, QFileDialog::AcceptSave);
  QCOMPARE(directory, QDir(dir.path()).absolutePath());
  QVERIFY(sizeGrip);
}

void WindowLayerTest::saveDialogExtension_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("saved");
  QTest::newRow("no extension") << "result" << "result.TXT";
  QTest::newRow("own extension") << "result.txt" << "result.txt";
  QTest::newRow("other extension, mixed case") << "report.Csv" << "report.Csv";
  // An existing file is accepted without a question, since overwrite confirmation is off.
  QTest::newRow("existing file") << "old.TXT" << "old.TXT";
  QTest::newRow("Chinese name") << "复利结果" << "复利结果.TXT";
  // A name that code page 936 cannot hold still gets the extension and comes back unchanged.
  QTest::newRow("name code page 936 cannot hold") << "결과" << "결과.TXT";
}

void WindowLayerTest::saveDialogExtension() {
  QFETCH(QString, typed);
  QFETCH(QString, saved);
  QTemporaryDir dir;
  QVERIFY(QDir::setCurrent(dir.path()));
  QFile old(dir.filePath("old.TXT"));
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.close();
  auto form = fuli::test::shown_form();
  ModalAnswer answer([&](QWidget* modal) {
    auto* d = qobject_cast<QFileDialog*>(modal);
    if (!d) return;
    // The file name is typed into the widget dialog's name field, found by its object name.
    d->findChild<QLineEdit*>("fileNameEdit")->setText(typed);
    static_cast<QDialog*>(d)->accept();
  });
  const fuli::SaveDialogSettings settings{"保存复利计算结果", "*.TXT|*.TXT", "TXT"};
  const auto path = form->window_layer().ask_save_path(settings, "");
  QVERIFY(path.has_value());
  QCOMPARE(QString::fromStdString(*path), QDir(dir.path()).absoluteFilePath(saved));
}

namespace {

// Clicks Save, answers the save dialog with `name` in the current folder and
// accepts the information box, if one comes, noting it and the file's bytes
// at that moment.
struct SaveRun {
  bool told = false;
  SeenBox box;
  QByteArray file_when_told;
};

SaveRun save_by_button(TForm1& form, const QString& name) {
  SaveRun run;
  QTimer answers;
  answers.setInterval(10);
  // The timer fires every 10 ms, including inside the modal loops that click() runs. It answers
  // the file dialog first and then any message box, whichever is the active modal at that moment.
  QObject::connect(&answers, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name);
      static_cast<QDialog*>(dialog)->accept();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      run.told = true;
      run.box = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->windowModality()};
      QFile file(QDir::current().filePath(name));
      // The file is read while the box is still open, which shows whether its bytes are fully
      // written before the user is told.
      if (file.open(QIODevice::ReadOnly)) run.file_when_told = file.readAll();
      box->accept();
    }
  });
  answers.start();
  // click() returns only after every modal loop it started has ended.
  form.BitBtn1->click();
  return run;
}

}  // namespace

void WindowLayerTest::saveTellsOfCharactersWrittenAsQuestionMarks() {
  QTemporaryDir dir;
  QVERIFY(QDir::setCurrent(dir.path()));
  auto form = fuli::test::shown_form();
  // The emoji and the lone surrogate each become one "?", making 2 in the count, and the LF
  // becomes CRLF in the file.
  form->Memo1->set_text(QStringLiteral("a\U0001F600b") + QChar(0xD800) + QStringLiteral("\n"));
  const SaveRun run = save_by_button(*form, QStringLiteral("out.TXT"));
  QVERIFY(run.told);
  QCOMPARE(run.file_when_told, QByteArray("a?b?\r\n"));
  QCOMPARE(run.box.icon, QMessageBox::Information);
  QCOMPARE(run.box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(run.box.modality, Qt::ApplicationModal);
  QCOMPARE(run.box.title, QStringLiteral("qt_window_layer_test"));
  QCOMPARE(run.box.text, QStringLiteral("2 characters were written as \"?\": code page 936 cannot hold them. "
                                        "The first is \"\U0001F600\" (U+1F600)."));
}

void WindowLayerTest::saveOfTextCodePage936HoldsTellsNothing() {
  QTemporaryDir dir;
  QVERIFY(QDir::setCurrent(dir.path()));
  auto form = fuli::test::shown_form();
  // A "?" already present in the text is not counted as a lost character, so no box appears.
  form->Memo1->set_text(QStringLiteral("第1年收益=:1050?\n"));
  const SaveRun run = save_by_button(*form, QStringLiteral("out.TXT"));
  QVERIFY(!run.told);
  QFile file(dir.filePath("out.TXT"));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), QByteArray("\xB5\xDA" "1\xC4\xEA\xCA\xD5\xD2\xE6=:1050?\r\n"));
}

void WindowLayerTest::saveDialogProposesPath() {
  QTemporaryDir dir;
  auto form = fuli::test::shown_form();
  const QString proposed = QDir(dir.path()).absoluteFilePath("first.TXT");
  QStringList selected;
  ModalAnswer answer([&](QWidget* modal) {
    auto* d = qobject_cast<QFileDialog*>(modal);
    if (!d) return;
    selected = d->selectedFiles();
    static_cast<QDialog*>(d)->accept();
  });
  const fuli::SaveDialogSettings settings{"保存复利计算结果", "*.TXT|*.TXT", "TXT"};
  // The proposed path is preselected in the dialog and returned unchanged when the dialog is
  // accepted.
  const auto path = form->window_layer().ask_save_path(settings, proposed.toStdString());
  QCOMPARE(selected, QStringList{proposed});
  QCOMPARE(QString::fromStdString(path.value_or("")), proposed);
}

void WindowLayerTest::saveDialogCancel() {
  auto form = fuli::test::shown_form();
  // Every modal is rejected, so ask_save_path returns nothing even though a path was proposed.
  ModalAnswer answer([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  const fuli::SaveDialogSettings settings{"保存复利计算结果", "*.TXT|*.TXT", "TXT"};
  QVERIFY(!form->window_layer().ask_save_path(settings, "/tmp/x.TXT").has_value());
  QVERIFY(answer.seen());
}

// The dialog's state (its view, here) passes from one dialog to the next,
// though no configuration file is written.
void WindowLayerTest::saveDialogKeepsStateInMemory() {
  auto form = fuli::test::shown_form();
  const fuli::SaveDialogSettings settings{"保存复利计算结果", "*.TXT|*.TXT", "TXT"};
  QList<QFileDialog::ViewMode> seen;
  for (QFileDialog::ViewMode view : {QFileDialog::List, QFileDialog::Detail}) {
    ModalAnswer answer([&](QWidget* modal) {
      auto* dialog = static_cast<QFileDialog*>(modal);
      seen << dialog->viewMode();
      dialog->setViewMode(view);
      dialog->reject();
    });
    form->window_layer().ask_save_path(settings, "");
  }
  // The first dialog starts in Detail view and is switched to List. The second dialog then starts
  // in List, so the view passes from one dialog to the next.
  QCOMPARE(seen, (QList<QFileDialog::ViewMode>{QFileDialog::Detail, QFileDialog::List}));
}

void WindowLayerTest::defaultExtension_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("result");
  // The extension is added only when the name after the last slash has no dot. The comparison
  // ignores case, a dot in the folder does not count, and a name starting with a dot counts as
  // already having one.
  QTest::newRow("bare name") << "/d/result" << "/d/result.TXT";
  QTest::newRow("lower-case own") << "/d/result.txt" << "/d/result.txt";
  QTest::newRow("other") << "/d/a.b.c" << "/d/a.b.c";
  QTest::newRow("dot only in the folder") << "/d.e/result" << "/d.e/result.TXT";
  QTest::newRow("hidden-style name") << "/d/.profile" << "/d/.profile";
  QTest::newRow("Chinese name") << QStringLiteral("/d/结果") << QStringLiteral("/d/结果.TXT");
}

void WindowLayerTest::defaultExtension() {
  QFETCH(QString, path);
  QFETCH(QString, result);
  QCOMPARE(fuli::with_default_extension(path, "TXT"), result);
}

void WindowLayerTest::nameFilters() {
  // The string holds description|pattern pairs. A pair whose two parts are equal gives the pattern
  // alone; otherwise the result is "description (pattern)".
  QCOMPARE(fuli::name_filters("*.TXT|*.TXT"), QStringList{"*.TXT"});
  QCOMPARE(fuli::name_filters("Text|*.TXT|All|*"), (QStringList{"Text (*.TXT)", "All (*)"}));
}

void WindowLayerTest::progressDialog() {
  auto form = fuli::test::shown_form();
  auto& layer = form->window_layer();
  // The first report shows no dialog. After a 600 ms wait, the next report shows it.
  QVERIFY(layer.report_progress(0, 3000000000LL));
  QVERIFY(layer.progress().dialog() == nullptr);
  QTest::qWait(600);
  QVERIFY(layer.report_progress(1500000000LL, 3000000000LL));
  QProgressDialog* dialog = layer.progress().dialog();
  QVERIFY(dialog);
  QVERIFY(dialog->isVisible());
  // Not modal, so that the main window can still be closed; its controls
  // take no keys or clicks meanwhile.
  QCOMPARE(dialog->windowModality(), Qt::NonModal);
  form->Edit1->setFocus();
  // While the run goes on, the form's controls take no keys or clicks. Reset would set Edit1 to
  // 0.00, so the empty text shows that the click was ignored as well.
  QTest::keyClicks(form->Edit1, QStringLiteral("12"));
  QCOMPARE(form->Edit1->text(), QString());
  QTest::mouseClick(form->BitBtn4, Qt::LeftButton);
  QCOMPARE(form->Edit1->text(), QString());
  QVERIFY(dialog->maximum() > 0);
  // Half of the 3,000,000,000 periods gives half of the dialog's maximum. The total is scaled to
  // that maximum, so the check does not rest on its exact value.
  QCOMPARE(dialog->value(), dialog->maximum() / 2);
  dialog->cancel();
  // Cancelling makes the next report return false, which tells the run to stop.
  QVERIFY(!layer.report_progress(1500000001LL, 3000000000LL));
  layer.end_progress();
  QVERIFY(layer.progress().dialog() == nullptr);
  // After end_progress, a new run can report again.
  QVERIFY(layer.report_progress(0, 10));
  layer.end_progress();
}

void WindowLayerTest::closeRequestsTwoPages() {
  auto form = fuli::test::shown_form();
  QStringList requested;
  // The opener is replaced, so closing only records the pages it would open.
  form->window_layer().set_url_opener([&](const QUrl& url) { requested << url.toString(); });
  QVERIFY(form->close());
  const QString host = QString::fromUtf8(fuli::branding::kWebHost);
  QCOMPARE(requested,
           (QStringList{"http://" + host + "/xtjz.htm", "http://" + host + "/xtys.htm"}));
}

void WindowLayerTest::sessionEndRequestsNothing() {
  auto form = fuli::test::shown_form();
  QStringList requested;
  form->window_layer().set_url_opener([&](const QUrl& url) { requested << url.toString(); });
  QEvent quit(QEvent::Quit);
  // A Quit event sent to the application before closing counts as the end of the session. Closing
  // then hides the form without opening any page.
  QCoreApplication::sendEvent(qApp, &quit);
  form->close();
  QVERIFY(!form->isVisible());
  QVERIFY(requested.isEmpty());
}

void WindowLayerTest::calculateFillsPane() {
  auto form = fuli::test::shown_form();
  fill(*form, "1000", "0.05", "3");
  // Alt+J clicks Calculate. 1000 at 0.05 gives 1050, 1102.5 and 1157.625, and the total line is
  // their sum, 3310.125. Focus stays on Edit1.
  QTest::keyClick(form->Edit1, Qt::Key_J, Qt::AltModifier);
  QCOMPARE(form->Memo1->text_crlf(), QStringLiteral("第1年收益=:1050\r\n第2年收益=:1102.5\r\n"
                                                    "第3年收益=:1157.625\r\n3年总计收益=:3310.125\r\n"));
  QCOMPARE(QApplication::focusWidget(), form->Edit1);
}

void WindowLayerTest::calculateWithEmptyFields() {
  auto form = fuli::test::shown_form();
  const SeenBox box = box_shown_by([&] { QTest::mouseClick(form->BitBtn3, Qt::LeftButton); });
  // With empty fields, the message quotes the empty text as ''. The pane stays empty and the form
  // stays open.
  QCOMPARE(box.text, QStringLiteral("'' is not a valid integer value."));
  QVERIFY(form->Memo1->text().isEmpty());
  QVERIFY(form->isVisible());
}

void WindowLayerTest::overflowKeepsLines() {
  auto form = fuli::test::shown_form();
  fill(*form, "1", "1e1000", "10");
  const SeenBox box = box_shown_by([&] { form->BitBtn3->click(); });
  QCOMPARE(box.text, QStringLiteral("Floating point overflow."));
  // The run stops with the overflow message before reaching 10 periods. The lines already written
  // stay in the pane, but no total line is added.
  const QStringList lines = form->Memo1->text_crlf().split("\r\n", Qt::SkipEmptyParts);
  QVERIFY(!lines.isEmpty());
  QVERIFY(lines.size() < 10);
  QVERIFY(lines.first().startsWith(QStringLiteral("第1年收益=:")));
  for (const QString& line : lines) QVERIFY(!line.contains(QStringLiteral("总计")));
}

void WindowLayerTest::resetAndClear() {
  auto form = fuli::test::shown_form();
  fill(*form, "abc", "x", "");
  form->Memo1->set_text("keep");
  // Reset sets the fields to 0.00, 0.00 and 1 and leaves the pane alone. Alt+C then empties the
  // pane but leaves the fields alone.
  QTest::mouseClick(form->BitBtn4, Qt::LeftButton);
  QCOMPARE(form->Edit1->text(), QStringLiteral("0.00"));
  QCOMPARE(form->Edit2->text(), QStringLiteral("0.00"));
  QCOMPARE(form->Edit3->text(), QStringLiteral("1"));
  QCOMPARE(form->Memo1->text(), QStringLiteral("keep"));
  QTest::keyClick(form->Edit1, Qt::Key_C, Qt::AltModifier);
  QVERIFY(form->Memo1->text().isEmpty());
  QCOMPARE(form->Edit1->text(), QStringLiteral("0.00"));
}

// The same environments as fuli-sim's test: the separator read from the C
// library's numeric locale at start-up, and again when the locale changes.
void WindowLayerTest::decimalSeparatorFromLocale() {
  QVERIFY2(fuli::testing::locales_generated(), "the test locales are missing: run scripts/setup");
  const auto apply = [](const std::vector<std::string>& settings) {
    for (const auto& setting : settings) {
      // Each setting is NAME=value. An empty value sets the variable to the empty string.
      const auto equals = setting.find('=');
      qputenv(setting.substr(0, equals).c_str(), QByteArray::fromStdString(setting.substr(equals + 1)));
    }
  };
  // LC_ALL is saved, so that it can be restored at the end along with LC_NUMERIC and LANG, which
  // are set to empty.
  const QByteArray saved = qgetenv("LC_ALL");
  TForm1 changing;
  for (const auto& environment : fuli::testing::locale_environments()) {
    apply(environment.settings);
    // started reads the separator when it is built under the new environment. changing was built
    // before the loop and must pick up the separator from the LocaleChange event.
    TForm1 started;
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(&changing, &change);
    QVERIFY2(started.window_layer().decimal_separator() == environment.separator, environment.name);
    QVERIFY2(changing.window_layer().decimal_separator() == environment.separator, environment.name);
  }
  apply({"LC_ALL=" + saved.toStdString(), "LC_NUMERIC=", "LANG="});
}

QTEST_MAIN(WindowLayerTest)
#include "window_layer_test.moc"
