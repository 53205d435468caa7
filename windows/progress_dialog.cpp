// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <utility>

#include "dpi.h"

namespace fuli {
namespace {

// Milliseconds a run must last before the dialog appears.
constexpr ULONGLONG kShowAfterMs = 500;
// Least time in milliseconds between two updates of the label and the bar.
constexpr ULONGLONG kRepaintEveryMs = 40;
const wchar_t kClassName[] = L"FuliProgress";

// A count scaled into the progress bar's int range.
int scaled(long long value, long long total) {
  // The divisor brings the total within int range. For example, a total of 3,000,000,000 is over
  // INT_MAX (2,147,483,647), so the divisor is 1 + 1 = 2 and the total scales to 1,500,000,000.
  const long long divisor = total > INT_MAX ? total / INT_MAX + 1 : 1;
  return static_cast<int>(std::clamp(value, 0LL, total) / divisor);
}

}  // namespace

ProgressDialog::ProgressDialog(HWND owner, std::wstring title)
    : owner_(owner), title_(std::move(title)) {}

// Destroying the object also closes any dialog still shown.
ProgressDialog::~ProgressDialog() { end(); }

LRESULT CALLBACK ProgressDialog::window_procedure(HWND window, UINT message, WPARAM wparam,
                                                  LPARAM lparam) {
  // The pointer is stored only after CreateWindowExW returns, so messages sent during creation
  // find none and go to DefWindowProcW.
  auto* self = reinterpret_cast<ProgressDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr &&
      ((message == WM_COMMAND && LOWORD(wparam) == IDCANCEL) || message == WM_CLOSE)) {
    self->cancelled_ = true;
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

bool ProgressDialog::tick(long long done, long long total) {
  const ULONGLONG now = GetTickCount64();
  // The first tick after construction or after end() starts the clock and clears any earlier
  // cancel.
  if (!running_) {
    running_ = true;
    cancelled_ = false;
    started_ = now;
  }
  // For example, a tick 300 ms into a run does nothing and returns true, while one at 500 ms opens
  // the dialog. After a cancel nothing is drawn or pumped any more.
  if (!cancelled_ && now - started_ >= kShowAfterMs) {
    if (dialog_ == nullptr) {
      open();
      update(done, total);
    } else if (now - painted_ >= kRepaintEveryMs) {
      update(done, total);
    }
    // Every tick after the delay handles pending messages, including the Cancel click that ends
    // the run.
    pump();
  }
  return !cancelled_;
}

void ProgressDialog::open() {
  static const ATOM registered = [] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = &ProgressDialog::window_procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    window_class.lpszClassName = kClassName;
    return RegisterClassExW(&window_class);
  }();
  (void)registered;
  // Sizes are given in 96-dpi pixels and scaled to the density of the owner's monitor.
  const UINT dpi = window_dpi(owner_);
  auto px = [dpi](int pixels) { return scale_for_dpi(pixels, dpi); };
  RECT frame = {0, 0, px(320), px(112)};
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  // The 320 by 112 client area is grown to the outer size the frame and caption need.
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
  RECT owner_area;
  GetWindowRect(owner_, &owner_area);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // The dialog is centred over the owner's window rectangle.
  const int left = (owner_area.left + owner_area.right - width) / 2;
  const int top = (owner_area.top + owner_area.bottom - height) / 2;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  dialog_ = CreateWindowExW(WS_EX_DLGMODALFRAME, kClassName, title_.c_str(), style, left, top, width,
                            height, owner_, nullptr, instance, nullptr);
  // This is stored so that window_procedure can set cancelled_.
  SetWindowLongPtrW(dialog_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  label_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, px(12), px(12),
                           px(296), px(16), dialog_, nullptr, instance, nullptr);
  bar_ = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, px(12), px(36), px(296),
                         px(18), dialog_, nullptr, instance, nullptr);
  HWND cancel = CreateWindowExW(0, L"BUTTON", L"取消", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                px(233), px(72), px(75), px(25), dialog_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDCANCEL)), instance, nullptr);
  // The label and Cancel take the owner's font.
  const auto font = static_cast<WPARAM>(SendMessageW(owner_, WM_GETFONT, 0, 0));
  for (HWND control : {label_, cancel}) SendMessageW(control, WM_SETFONT, font, FALSE);
  // The main window stays enabled: a disabled window's close box, Alt+F4 and
  // the taskbar's Close are ignored, and closing it cancels the run. pump()
  // keeps its input from it instead.
  ShowWindow(dialog_, SW_SHOWNORMAL);
  // Focus goes to Cancel, so Enter or Space presses it.
  SetFocus(cancel);
}

void ProgressDialog::update(long long done, long long total) {
  wchar_t text[96];
  if (total > 0)
    std::swprintf(text, 96, L"正在计算：%lld / %lld 期", done, total);
  else
    std::swprintf(text, 96, L"正在计算：%lld 期", done);
  SetWindowTextW(label_, text);
  // With a known total the range is 0 to the scaled total. An unknown total gives a range of 1 at
  // position 0, which is an empty bar.
  SendMessageW(bar_, PBM_SETRANGE32, 0, total > 0 ? scaled(total, total) : 1);
  SendMessageW(bar_, PBM_SETPOS, total > 0 ? static_cast<WPARAM>(scaled(done, total)) : 0, 0);
  UpdateWindow(dialog_);
  // The time of this update is what the repaint throttle in tick measures from.
  painted_ = GetTickCount64();
}

void ProgressDialog::pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // The WM_QUIT is removed from the queue here, so it is posted again.
    if (message.message == WM_QUIT) {
      // Kept for the main loop, which ends once the run is over.
      PostQuitMessage(static_cast<int>(message.wParam));
      cancelled_ = true;
      return;
    }
    if (input_for_owner(message)) {
      // Alt+F4 on the main window would be dropped with its other keys, so it is turned into the
      // close request it stands for.
      if (message.message == WM_SYSKEYDOWN && message.wParam == VK_F4)
        PostMessageW(owner_, WM_SYSCOMMAND, SC_CLOSE, 0);
      continue;
    }
    // IsDialogMessageW gives the dialog Tab, Enter and Escape.
    if (IsDialogMessageW(dialog_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Keys and clicks for the main window and its controls. Its frame's own
// clicks go through: the caption, the close box and the system menu.
bool ProgressDialog::input_for_owner(const MSG& message) const {
  const UINT kind = message.message;
  const bool keys = (kind >= WM_KEYFIRST && kind <= WM_KEYLAST) ||
                    (kind >= WM_IME_STARTCOMPOSITION && kind <= WM_IME_KEYLAST);
  const bool clicks = kind >= WM_MOUSEFIRST && kind <= WM_MOUSELAST;
  // Non-client clicks on the main window's own frame are let through, but those on its children's
  // frames are held back.
  const bool child_frame_clicks = kind >= WM_NCMOUSEMOVE && kind <= WM_NCXBUTTONDBLCLK &&
                                  message.hwnd != owner_;
  if (!keys && !clicks && !child_frame_clicks) return false;
  // Only messages for the main window or its descendants are held back. The dialog's own messages
  // pass.
  return message.hwnd == owner_ || IsChild(owner_, message.hwnd);
}

void ProgressDialog::end() {
  if (dialog_ != nullptr) {
    DestroyWindow(dialog_);
    dialog_ = nullptr;
  }
  // Resetting these makes the next tick start a new run.
  running_ = false;
  cancelled_ = false;
}

}  // namespace fuli
