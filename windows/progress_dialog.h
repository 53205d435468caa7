// SPDX-License-Identifier: GPL-3.0-or-later
// Progress of a long Calculate run. The first tick of a run starts a clock;
// once about half a second has passed, a modal progress dialog with Cancel
// shows the periods done of the total, and the main window takes no input
// but a request to close it. Between ticks the window's messages are handled,
// so it never stands still longer than one step of the run.
#pragma once

#include <windows.h>

#include <string>

namespace fuli {

class ProgressDialog {
 public:
  ProgressDialog(HWND owner, std::wstring title);
  ~ProgressDialog();
  ProgressDialog(const ProgressDialog&) = delete;
  ProgressDialog& operator=(const ProgressDialog&) = delete;

  // total 0: not known yet. False once the user has cancelled this run.
  bool tick(long long done, long long total);
  // The run is over: the dialog goes away and the next tick starts a new run.
  void end();
  bool shown() const { return dialog_ != nullptr; }
  bool cancelled() const { return cancelled_; }
  // Cancels the run from outside (the main window asked to close).
  void cancel() { cancelled_ = true; }

 private:
  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void open();
  void update(long long done, long long total);
  void pump();
  bool input_for_owner(const MSG& message) const;

  HWND owner_;
  std::wstring title_;
  HWND dialog_ = nullptr;
  HWND label_ = nullptr;
  HWND bar_ = nullptr;
  HFONT font_ = nullptr;
  ULONGLONG started_ = 0;
  ULONGLONG painted_ = 0;
  bool running_ = false;
  bool cancelled_ = false;
};

}  // namespace fuli
