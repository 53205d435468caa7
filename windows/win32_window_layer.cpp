// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32_window_layer.h"

#include <shellapi.h>

#include <algorithm>

#include "application_title.h"
#include "decimal_separator.h"
#include "error_box.h"
#include "error_box_text.h"
#include "fuli/gbk.h"
#include "results_pane.h"
#include "save_dialog.h"
#include "tform1.h"
#include "wide_text.h"

namespace fuli {
namespace {

std::wstring window_text(HWND window) {
  const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const auto got = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(length + 1),
                                reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(got));
  return text;
}

std::wstring title_of_executable() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (got < path.size()) {
      path.resize(got);
      break;
    }
    path.resize(path.size() * 2);
  }
  return gbk_to_wide(fuli::application_title(wide_to_gbk(path)));
}

}  // namespace

Win32WindowLayer::Win32WindowLayer(TForm1& form)
    : form_(form),
      application_title_(title_of_executable()),
      decimal_separator_(system_decimal_separator()),
      pane_(form.pane()),
      progress_(form.Form1, application_title_) {}

std::string Win32WindowLayer::read_text(Control control) {
  switch (control) {
    case Control::Principal: return wide_to_gbk(window_text(form_.Edit1));
    case Control::Rate: return wide_to_gbk(window_text(form_.Edit2));
    case Control::PeriodCount: return wide_to_gbk(window_text(form_.Edit3));
    case Control::Unit: return wide_to_gbk(window_text(form_.ComboBox1));
  }
  return {};
}

void Win32WindowLayer::set_field_text(Field field, std::string_view text) {
  HWND edit = field == Field::Principal ? form_.Edit1 : field == Field::Rate ? form_.Edit2 : form_.Edit3;
  const std::wstring wanted = gbk_to_wide(text);
  if (window_text(edit) != wanted) SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wanted.c_str()));
}

void Win32WindowLayer::empty_pane() {
  pane_.empty();
  pane_room_reserved_ = false;
}

// Straight from code page 936 into the pane's own UTF-16 text, the whole
// batch as one edit: a detour through a wide string a line would copy every
// line once more.
void Win32WindowLayer::append_lines(const std::vector<std::string>& lines) {
  pane_.append_lines(
      lines.size(), [&](std::size_t i) { return lines[i].size(); },
      [&](std::size_t i, char16_t* out) { return gbk_to_utf16(lines[i], out); });
}

// Each line break becomes CR LF on the way, as Save writes it.
std::string Win32WindowLayer::pane_text(Unwritable& unwritable) {
  return utf16_to_gbk_crlf(pane_.text_view(), unwritable);
}

std::optional<std::string> Win32WindowLayer::ask_save_path(const SaveDialogSettings& settings,
                                                           std::string_view proposed_path) {
  cancel_mouse_capture();
  const SaveDialogResult chosen =
      fuli::ask_save_path(form_.Form1, utf8_to_wide(settings.title), utf8_to_wide(settings.filter),
                          utf8_to_wide(settings.default_ext), utf8_to_wide(proposed_path));
  // A dialog that failed says so; only the user's Cancel drops the Save silently.
  if (chosen.failure != 0) show_error(save_dialog_failure_message(chosen.failure));
  if (!chosen.path) return std::nullopt;
  return wide_to_utf8(*chosen.path);
}

void Win32WindowLayer::open_web_page(std::string_view address) {
  const std::wstring url = gbk_to_wide(address);
  ShellExecuteW(form_.Form1, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void Win32WindowLayer::cancel_mouse_capture() {
  // A button held down or a splitter being dragged lets go when it loses the mouse.
  if (GetCapture() != nullptr) ReleaseCapture();
}

// A box over the window: a held mouse lets go first, and the control that
// had the focus gets it back after it.
template <typename Show>
void Win32WindowLayer::show_box(Show show) {
  cancel_mouse_capture();
  HWND focused = GetFocus();
  show();
  if (focused != nullptr && IsWindow(focused)) SetFocus(focused);
}

void Win32WindowLayer::show_error(std::string_view message) {
  show_box([&] { show_error_box(form_.Form1, application_title_, gbk_to_wide(error_box_text(message))); });
}

void Win32WindowLayer::show_information(std::string_view utf8_message) {
  show_box([&] { show_information_box(form_.Form1, application_title_, utf8_to_wide(utf8_message)); });
}

char Win32WindowLayer::decimal_separator() { return decimal_separator_; }

void Win32WindowLayer::reread_decimal_separator() { decimal_separator_ = system_decimal_separator(); }

// The first report of a run comes after its first batch, whose lines tell
// how much room the whole run takes.
bool Win32WindowLayer::report_progress(long long done, long long total) {
  if (!pane_room_reserved_) {
    pane_.expect_lines(std::min<long long>(total, pane_period_line_limit()));
    pane_room_reserved_ = true;
  }
  return progress_.tick(done, total);
}

void Win32WindowLayer::end_progress() {
  progress_.end();
  pane_.show_appended();
}

}  // namespace fuli
