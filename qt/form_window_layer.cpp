// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_window_layer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QPointer>
#include <algorithm>

#include "application_title.h"
#include "error_box.h"
#include "error_box_text.h"
#include "fuli/decimal_separator.h"
#include "fuli/gbk.h"
#include "splitter_bar.h"
#include "tform1.h"

namespace fuli {
namespace {

QString from_gbk(std::string_view bytes) { return QString::fromStdString(gbk_to_utf8(bytes)); }

// Straight from Qt's UTF-16: a field or the unit box may hold 10 MB of text.
std::string to_gbk(const QString& text) {
  return utf16_to_gbk(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
}

QString title_of_executable() {
  const std::string path = to_gbk(QCoreApplication::applicationFilePath());
  return from_gbk(fuli::application_title(path));
}

}  // namespace

FormWindowLayer::FormWindowLayer(TForm1& form)
    : form_(form),
      application_title_(title_of_executable()),
      decimal_separator_(system_decimal_separator()),
      progress_(&form, application_title_),
      open_url_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {}

std::string FormWindowLayer::read_text(Control control) {
  switch (control) {
    case Control::Principal: return to_gbk(form_.Edit1->text());
    case Control::Rate: return to_gbk(form_.Edit2->text());
    case Control::PeriodCount: return to_gbk(form_.Edit3->text());
    case Control::Unit: return to_gbk(form_.ComboBox1->currentText());
  }
  return {};
}

void FormWindowLayer::set_field_text(Field field, std::string_view text) {
  TextField* edit = field == Field::Principal ? form_.Edit1
                    : field == Field::Rate    ? form_.Edit2
                                              : form_.Edit3;
  const QString wanted = from_gbk(text);
  if (edit->text() != wanted) edit->setText(wanted);
}

void FormWindowLayer::empty_pane() {
  form_.Memo1->empty();
  pane_room_reserved_ = false;
}

// Straight from code page 936 into the pane's own UTF-16 text: a detour
// through UTF-8 or a string a line would copy lines of up to 10 MB once more.
void FormWindowLayer::append_lines(const std::vector<std::string>& lines) {
  form_.Memo1->append_lines(
      qsizetype(lines.size()), [&](qsizetype i) { return qsizetype(lines[size_t(i)].size()); },
      [&](qsizetype i, char16_t* out) { return qsizetype(gbk_to_utf16(lines[size_t(i)], out)); });
}

// Straight from the pane's UTF-16 text to code page 936, each line break
// becoming CR LF on the way.
std::string FormWindowLayer::pane_text(Unwritable& unwritable) {
  return utf16_to_gbk_crlf(form_.Memo1->text_view(), unwritable);
}

std::optional<std::string> FormWindowLayer::ask_save_path(const SaveDialogSettings& settings,
                                                          std::string_view proposed_path) {
  SaveDialog& dialog = *form_.SaveDialog1;
  dialog.title = QString::fromStdString(settings.title);
  dialog.filter = QString::fromStdString(settings.filter);
  dialog.default_ext = QString::fromStdString(settings.default_ext);
  dialog.file_name = QFile::decodeName(QByteArray(proposed_path.data(), qsizetype(proposed_path.size())));
  cancel_mouse_capture();
  const std::optional<QString> chosen = dialog.execute();
  if (!chosen) return std::nullopt;
  return QFile::encodeName(*chosen).toStdString();
}

void FormWindowLayer::open_web_page(std::string_view address) {
  open_url_(QUrl(from_gbk(address)));
}

void FormWindowLayer::cancel_mouse_capture() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  for (QAbstractButton* button : form_.findChildren<QAbstractButton*>())
    if (button->isDown()) button->setDown(false);
  for (SplitterBar* splitter : form_.findChildren<SplitterBar*>()) splitter->cancel_drag();
}

// A box over the window: a held mouse lets go first, and the window and
// control that were active get their focus back after it.
template <typename Show>
void FormWindowLayer::show_box(Show show) {
  cancel_mouse_capture();
  QPointer<QWidget> active = QApplication::activeWindow();
  QPointer<QWidget> focused = QApplication::focusWidget();
  show();
  if (active) active->activateWindow();
  if (focused) focused->setFocus(Qt::ActiveWindowFocusReason);
}

void FormWindowLayer::show_error(std::string_view message) {
  show_box([&] { show_error_box(&form_, application_title_, from_gbk(error_box_text(message))); });
}

void FormWindowLayer::show_information(std::string_view utf8_message) {
  show_box([&] {
    show_information_box(&form_, application_title_,
                         QString::fromUtf8(utf8_message.data(), qsizetype(utf8_message.size())));
  });
}

char FormWindowLayer::decimal_separator() { return decimal_separator_; }

void FormWindowLayer::reread_decimal_separator() {
  decimal_separator_ = system_decimal_separator();
}

// The first report of a run comes after its first batch, whose lines tell
// how much room the whole run takes.
bool FormWindowLayer::report_progress(long long done, long long total) {
  if (!pane_room_reserved_) {
    form_.Memo1->expect_lines(std::min<long long>(total, pane_period_line_limit()));
    pane_room_reserved_ = true;
  }
  return progress_.report(done, total);
}

void FormWindowLayer::end_progress() { progress_.end(); }

}  // namespace fuli
