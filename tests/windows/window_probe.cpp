// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the calculator's window from outside, the way assistive technology
// does, for the end-to-end test:
//   window_probe box-text TITLE   the text of the message box titled TITLE
//   window_probe layout           every control of the main window: class,
//                                 text, left, top, width, height in its parent
//   window_probe focus            the control that has the keyboard focus
//   window_probe frame            the main window's frame (left, top, width,
//                                 height) and the work area of its monitor
//                                 (left, top, width, height), in pixels
//   window_probe clipboard        the text on Windows' clipboard
//   window_probe close            posts the main window Close, as the
//                                 taskbar does
//   window_probe wait-idle        returns once the window has answered
//                                 messages with no progress dialog open for
//                                 1.5 s in a row (a Calculate is over); 1
//                                 after 10 minutes
// Output is UTF-8, one item a line.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const std::wstring& wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), length, nullptr, nullptr);
  return out;
}

std::wstring text_of(HWND window) {
  std::wstring text(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

std::wstring class_of(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

void print(const std::string& line) {
  const std::string out = line + "\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
}

std::string describe(HWND window) {
  RECT area;
  GetWindowRect(window, &area);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&area), 2);
  char place[64];
  std::snprintf(place, sizeof place, " %ld %ld %ld %ld", area.left, area.top, area.right - area.left,
                area.bottom - area.top);
  return utf8(class_of(window)) + " \"" + utf8(text_of(window)) + "\"" + place;
}


// EnumChildWindows goes down the whole tree; this walks one level at a time.
void print_tree(HWND parent, int depth) {
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    print(std::string(static_cast<std::size_t>(depth) * 2, ' ') + describe(child));
    if (class_of(child) != L"ComboBox") print_tree(child, depth + 1);
  }
}

std::wstring clipboard_text() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
    if (const auto* characters = static_cast<const wchar_t*>(GlobalLock(data)); characters != nullptr) {
      text = characters;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// Whether the window's thread handles sent messages with no progress dialog
// open: a Calculate handles none before its progress dialog opens.
bool answering(HWND form) {
  DWORD_PTR result = 0;
  return FindWindowW(L"FuliProgress", nullptr) == nullptr &&
         SendMessageTimeoutW(form, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 200, &result) != 0;
}

bool wait_idle(HWND form) {
  const ULONGLONG given_up = GetTickCount64() + 600'000;
  ULONGLONG idle_since = GetTickCount64();
  while (GetTickCount64() < given_up) {
    if (!answering(form)) idle_since = GetTickCount64();
    if (GetTickCount64() - idle_since >= 1500) return true;
    Sleep(50);
  }
  return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const std::wstring what = argv[1];
  if (what == L"box-text" && argc == 3) {
    HWND box = FindWindowW(L"#32770", argv[2]);
    if (box == nullptr) return 1;
    // A message box holds its text in the static control with the id 0xFFFF.
    print(utf8(text_of(GetDlgItem(box, 0xFFFF))));
    return 0;
  }
  if (what == L"clipboard") {
    print(utf8(clipboard_text()));
    return 0;
  }
  HWND form = FindWindowW(L"TForm1", nullptr);
  if (form == nullptr) return 1;
  if (what == L"layout") {
    RECT client;
    GetClientRect(form, &client);
    print("TForm1 client " + std::to_string(client.right) + " " + std::to_string(client.bottom));
    print_tree(form, 1);
    return 0;
  }
  if (what == L"focus") {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info) || info.hwndFocus == nullptr) return 1;
    HWND focus = info.hwndFocus;
    if (class_of(GetParent(focus)) == L"ComboBox") focus = GetParent(focus);
    print(describe(focus));
    return 0;
  }
  if (what == L"close") return PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
  if (what == L"frame") {
    RECT frame;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetWindowRect(form, &frame) ||
        !GetMonitorInfoW(MonitorFromWindow(form, MONITOR_DEFAULTTONEAREST), &monitor))
      return 1;
    const RECT& work = monitor.rcWork;
    print("frame " + std::to_string(frame.left) + " " + std::to_string(frame.top) + " " +
          std::to_string(frame.right - frame.left) + " " + std::to_string(frame.bottom - frame.top));
    print("work " + std::to_string(work.left) + " " + std::to_string(work.top) + " " +
          std::to_string(work.right - work.left) + " " + std::to_string(work.bottom - work.top));
    return 0;
  }
  if (what == L"wait-idle") return wait_idle(form) ? 0 : 1;
  return 2;
}
