// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the one main window is created, shown as the process was asked
// to, and the message loop runs until the window is closed.
#include <windows.h>

#include <commctrl.h>

#include <exception>
#include <memory>

#include "tform1.h"
#include "wide_text.h"

namespace {

// Maximized or minimized when the starter asked for it; otherwise normal, at
// the laid-out place and size.
int start_show_command() {
  STARTUPINFOW start{};
  start.cb = sizeof start;
  GetStartupInfoW(&start);
  if (start.dwFlags & STARTF_USESHOWWINDOW) {
    if (start.wShowWindow == SW_SHOWMAXIMIZED) return SW_SHOWMAXIMIZED;
    if (start.wShowWindow == SW_SHOWMINNOACTIVE) return SW_SHOWMINNOACTIVE;
  }
  return SW_SHOWNORMAL;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const INITCOMMONCONTROLSEX controls = {sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  std::unique_ptr<fuli::TForm1> form;
  try {
    form = std::make_unique<fuli::TForm1>();
  } catch (const std::exception& e) {
    const std::wstring text = L"The main window could not be created: " + fuli::utf8_to_wide(e.what());
    MessageBoxW(nullptr, text.c_str(), L"Application Error", MB_OK | MB_ICONERROR);
    return 1;
  }
  form->show(start_show_command());
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (form->pre_translate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
