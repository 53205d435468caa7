// SPDX-License-Identifier: GPL-3.0-or-later
#include "splitter.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

namespace fuli {
namespace {

const wchar_t kClassName[] = L"FuliSplitter";


// The checkered pattern of the drag bar: every other pixel.
HBRUSH pattern_brush() {
  static HBRUSH brush = [] {
    static const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH made = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);
    return made;
  }();
  return brush;
}

}  // namespace

Splitter::Splitter(HWND parent, Side side, Target target)
    : side_(side), target_(std::move(target)) {
  static const ATOM registered = [] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = &Splitter::window_procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    window_class.lpszClassName = kClassName;
    return RegisterClassExW(&window_class);
  }();
  (void)registered;
  window_ = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Splitter::~Splitter() {
  if (IsWindow(window_)) SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
}

LRESULT CALLBACK Splitter::window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<Splitter*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  return self->handle_message(message, wparam, lparam);
}

LRESULT Splitter::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, side_ == Side::Left ? IDC_SIZEWE : IDC_SIZENS));
      return TRUE;
    case WM_LBUTTONDOWN:
      press(along(lparam));
      return 0;
    case WM_MOUSEMOVE:
      if (dragging_) move(along(lparam));
      return 0;
    case WM_LBUTTONUP:
      if (dragging_) release();
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse (a box opened, say): the drag is over.
      if (dragging_ && reinterpret_cast<HWND>(lparam) != window_) stop();
      return 0;
    default:
      return DefWindowProcW(window_, message, wparam, lparam);
  }
}

int Splitter::along(LPARAM point) const {
  return side_ == Side::Left ? GET_X_LPARAM(point) : GET_Y_LPARAM(point);
}

void Splitter::size_at(int position, int& size, int& offset) const {
  const int split = position - down_;
  const int current = target_.size();
  const int wanted = side_ == Side::Left ? current + split : current - split;
  size = std::clamp(wanted, min_size_, std::max(min_size_, max_size_));
  // The bar follows the held size, not the pointer.
  offset = side_ == Side::Left ? split + (size - wanted) : split + (wanted - size);
}

// Inverts the bar's pixels on the screen: drawing it twice at the same place
// removes it. Drawn on the top-level window over its controls.
void Splitter::toggle_bar(int offset) {
  HWND top = GetAncestor(window_, GA_ROOT);
  RECT bar;
  GetWindowRect(window_, &bar);
  MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&bar), 2);
  OffsetRect(&bar, side_ == Side::Left ? offset : 0, side_ == Side::Left ? 0 : offset);
  HDC dc = GetDCEx(top, nullptr, DCX_CACHE | DCX_LOCKWINDOWUPDATE);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(dc, pattern_brush());
  PatBlt(dc, bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top, PATINVERT);
  SelectObject(dc, old);
  ReleaseDC(top, dc);
}

void Splitter::press(int position) {
  if (dragging_) return;
  down_ = position;
  max_size_ = target_.largest();
  // A press alone already holds the size within its limits, so a click on a
  // collapsed splitter brings its control back at the smallest size.
  size_at(position, new_size_, bar_offset_);
  dragging_ = true;
  moved_ = false;
  SetCapture(window_);
  toggle_bar(bar_offset_);
  bar_shown_ = true;
}

void Splitter::move(int position) {
  // The system also reports the pointer where it was pressed (as the mouse is
  // captured): only a real movement counts.
  if (!moved_ && position == down_) return;
  moved_ = true;
  int size = 0;
  int offset = 0;
  size_at(position, size, offset);
  new_size_ = size <= min_size_ ? 0 : size;
  if (offset == bar_offset_) return;
  toggle_bar(bar_offset_);
  bar_offset_ = offset;
  toggle_bar(bar_offset_);
}

void Splitter::release() {
  const int size = new_size_;
  stop();
  if (size != target_.size()) target_.resize(size);
}

void Splitter::cancel_drag() {
  if (dragging_) stop();
}

void Splitter::stop() {
  dragging_ = false;
  if (bar_shown_) toggle_bar(bar_offset_);
  bar_shown_ = false;
  if (GetCapture() == window_) ReleaseCapture();
}

}  // namespace fuli
