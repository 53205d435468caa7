// SPDX-License-Identifier: GPL-3.0-or-later
// The window layer of the Qt main window: the operations through which the
// commands touch the window. Texts cross it as code page 936 bytes.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

#include "progress_reporter.h"
#include "window_layer.h"

namespace fuli {

class TForm1;

class FormWindowLayer : public WindowLayer {
 public:
  explicit FormWindowLayer(TForm1& form);

  std::string read_text(Control control) override;
  void set_field_text(Field field, std::string_view text) override;
  void empty_pane() override;
  void append_lines(const std::vector<std::string>& lines) override;
  using WindowLayer::pane_text;
  std::string pane_text(Unwritable& unwritable) override;
  std::optional<std::string> ask_save_path(const SaveDialogSettings& settings,
                                           std::string_view proposed_path) override;
  void open_web_page(std::string_view address) override;
  void show_error(std::string_view message) override;
  void show_information(std::string_view utf8_message) override;
  char decimal_separator() override;
  bool report_progress(long long done, long long total) override;
  void end_progress() override;

  // Reads the regional decimal symbol again (after a change of settings).
  void reread_decimal_separator();
  // The title of the error box, derived once from the executable's name.
  const QString& application_title() const { return application_title_; }
  // Where page requests go; the desktop's default browser unless replaced.
  void set_url_opener(std::function<void(const QUrl&)> opener) { open_url_ = std::move(opener); }
  ProgressReporter& progress() { return progress_; }

 private:
  // Lets go of the mouse and of anything held pressed, as a box opens.
  void cancel_mouse_capture();
  template <typename Show>
  void show_box(Show show);

  TForm1& form_;
  QString application_title_;
  char decimal_separator_;
  ProgressReporter progress_;
  bool pane_room_reserved_ = false;  // for the run in progress
  std::function<void(const QUrl&)> open_url_;
};

}  // namespace fuli
