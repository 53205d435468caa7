// SPDX-License-Identifier: GPL-3.0-or-later
// The window layer of the Win32 main window: the operations through which the
// commands touch the window. Texts cross it as code page 936 bytes (paths as
// UTF-8) and are shown through the wide-character functions.
#pragma once

#include <windows.h>

#include <string>

#include "progress_dialog.h"
#include "window_layer.h"

namespace fuli {

class ResultsPane;
class TForm1;

class Win32WindowLayer : public WindowLayer {
 public:
  explicit Win32WindowLayer(TForm1& form);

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
  const std::wstring& application_title() const { return application_title_; }
  ProgressDialog& progress() { return progress_; }

 private:
  // Lets go of the mouse and of anything held pressed, as a box opens.
  void cancel_mouse_capture();
  template <typename Show>
  void show_box(Show show);

  TForm1& form_;
  std::wstring application_title_;
  char decimal_separator_;
  ResultsPane& pane_;
  ProgressDialog progress_;
  bool pane_room_reserved_ = false;  // for the run in progress
};

}  // namespace fuli
