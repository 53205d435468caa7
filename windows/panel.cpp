// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel.h"

namespace fuli {
namespace {

// The class name is registered once, by create_panel, and names every panel window it creates.
const wchar_t kClassName[] = L"FuliPanel";

// Both kinds fill the client area with the button face colour. A raised bar then draws only its
// bevel, while a group box draws an etched frame with its caption set into the top edge.
void paint(HWND panel) {
  PAINTSTRUCT paint_info;
  HDC dc = BeginPaint(panel, &paint_info);
  RECT area;
  GetClientRect(panel, &area);
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  // create_panel stores the kind in the window's user data.
  if (static_cast<PanelKind>(GetWindowLongPtrW(panel, GWLP_USERDATA)) == PanelKind::RaisedBar) {
    DrawEdge(dc, &area, BDR_RAISEDOUTER, BF_RECT);
    EndPaint(panel, &paint_info);
    return;
  }
  auto* font = reinterpret_cast<HFONT>(SendMessageW(panel, WM_GETFONT, 0, 0));
  // With no font set through WM_SETFONT, the stock GUI font is used.
  HGDIOBJ old_font = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW metrics;
  GetTextMetricsW(dc, &metrics);
  wchar_t caption[64] = {};
  // The buffer holds 64 characters, so a longer caption is cut to 63.
  const int length = GetWindowTextW(panel, caption, 64);
  RECT frame = area;
  // Lowering the frame by half the text height makes its top edge run through the middle of the
  // caption.
  frame.top += metrics.tmHeight / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  SIZE extent{};
  GetTextExtentPoint32W(dc, caption, length, &extent);
  // 8 pixels at the laid-out text height of 13, scaled with the font.
  const int left = MulDiv(8, metrics.tmHeight, 13);
  RECT text = {left, 0, left + extent.cx, metrics.tmHeight};
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  // ETO_OPAQUE fills the caption's box with the button face colour first, which erases the frame's
  // line behind the text.
  ExtTextOutW(dc, left, 0, ETO_OPAQUE, &text, caption, static_cast<UINT>(length), nullptr);
  SelectObject(dc, old_font);
  EndPaint(panel, &paint_info);
}

LRESULT CALLBACK panel_procedure(HWND panel, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      paint(panel);
      return 0;
    case WM_ERASEBKGND:
      // paint covers the whole client area, so erasing is skipped to avoid flicker.
      return 1;
    case WM_SETFONT:
      // The font is kept as a window property. The panel redraws only when the low word of lparam
      // asks for it.
      SetPropW(panel, L"FuliFont", reinterpret_cast<HANDLE>(wparam));
      if (LOWORD(lparam)) InvalidateRect(panel, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(GetPropW(panel, L"FuliFont"));
    case WM_SIZE:
      // The frame is drawn along the edges: a new size redraws all of it.
      InvalidateRect(panel, nullptr, FALSE);
      return 0;
    case WM_COMMAND:
    case WM_NOTIFY:
      // Notifications from the panel's children are passed to the top-level window, which handles
      // their commands.
      return SendMessageW(GetAncestor(panel, GA_ROOT), message, wparam, lparam);
    case WM_NCDESTROY:
      // The property is removed at the window's last message.
      RemovePropW(panel, L"FuliFont");
      return 0;
    default:
      return DefWindowProcW(panel, message, wparam, lparam);
  }
}

}  // namespace

HWND create_panel(HWND parent, PanelKind kind, const wchar_t* caption) {
  // The lambda initialising the local static runs once, so the class is registered on the first
  // call only.
  static const ATOM registered = [] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = panel_procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = kClassName;
    return RegisterClassExW(&window_class);
  }();
  (void)registered;
  // WS_EX_CONTROLPARENT lets dialog navigation Tab into the panel's children. The panel starts at
  // zero size, so the caller positions it.
  HWND panel = CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, caption,
                               WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(panel, GWLP_USERDATA, static_cast<LONG_PTR>(kind));
  return panel;
}

}  // namespace fuli
