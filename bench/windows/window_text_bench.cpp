// SPDX-License-Identifier: GPL-3.0-or-later
// Measures long texts in the Win32 window under Wine, not a test: for each
// length given, a key typed at the end of a field and of the unit box holding
// that many characters (and reading the field as Calculate does), pasting that
// many into the unit box, and Calculate with such a unit (reading the unit on
// its own too); then the conversion
// between the controls' UTF-16 and code page 936 at 10^5 to 10^7 characters,
// which must cost the same per character at every length.
// Usage: window_text_bench.exe LENGTH... (bench/windows/long_text.sh runs it).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_support.h"
#include "tform1.h"
#include "wide_text.h"
#include "win32_window_layer.h"

using fuli::bench::Clock;
using fuli::bench::handle_waiting_messages;
using fuli::bench::seconds_since;

namespace {

constexpr int kKeys = 3;

// The mean time of a key typed at the end of `edit`, painted.
double key_at_end(HWND edit, wchar_t key) {
  const auto started = Clock::now();
  for (int i = 0; i < kKeys; ++i) {
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(-1), -1);
    SendMessageW(edit, WM_CHAR, key, 1);
    UpdateWindow(edit);
  }
  return seconds_since(started) / kKeys;
}

void put_on_clipboard(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  if (memory != nullptr) {
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
  }
  CloseClipboard();
}

void measure_conversion() {
  for (const std::size_t length : {std::size_t{100'000}, std::size_t{1'000'000}, std::size_t{10'000'000}}) {
    const std::wstring wide(length, L'月');
    auto started = Clock::now();
    const std::string gbk = fuli::wide_to_gbk(wide);
    const double to_gbk = seconds_since(started);
    started = Clock::now();
    const std::wstring back = fuli::gbk_to_wide(gbk);
    const double to_wide = seconds_since(started);
    std::printf("%zu characters: UTF-16 to code page 936 %.4f s (%.1f ns a character), back %.4f s (%.1f ns)%s\n",
                length, to_gbk, to_gbk * 1e9 / static_cast<double>(length), to_wide,
                to_wide * 1e9 / static_cast<double>(length), back == wide ? "" : " DIFFERENT");
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  fuli::TForm1 form;
  form.show(SW_SHOWNORMAL);
  handle_waiting_messages();
  COMBOBOXINFO unit_box{};
  unit_box.cbSize = sizeof unit_box;
  GetComboBoxInfo(form.ComboBox1, &unit_box);
  HWND unit_edit = unit_box.hwndItem;

  for (int i = 1; i < argc; ++i) {
    const std::size_t length = std::wcstoul(argv[i], nullptr, 10);
    const std::wstring unit(length, L'月');
    SetWindowTextW(form.Edit1, std::wstring(length, L'1').c_str());
    handle_waiting_messages();
    const double field_key = key_at_end(form.Edit1, L'1');
    auto started = Clock::now();
    const std::string principal = form.window_layer().read_text(fuli::Control::Principal);
    const double reading_principal = seconds_since(started);

    put_on_clipboard(form.Form1, unit);
    SetFocus(unit_edit);
    SendMessageW(unit_edit, EM_SETSEL, 0, -1);
    started = Clock::now();
    SendMessageW(unit_edit, WM_PASTE, 0, 0);
    UpdateWindow(unit_edit);
    const double paste = seconds_since(started);
    const auto pasted = GetWindowTextLengthW(unit_edit);
    const double unit_key = key_at_end(unit_edit, L'月');
    std::printf("%zu characters: a key at the end of the principal field %.3f s (reading it %.4f s, %zu bytes), "
                "of the unit box %.3f s; pasting them into the unit box %.3f s (%ld taken)\n",
                length, field_key, reading_principal, principal.size(), unit_key, paste, static_cast<long>(pasted));
    std::fflush(stdout);

    SetWindowTextW(unit_edit, unit.c_str());
    SetWindowTextW(form.Edit1, L"1000");
    SetWindowTextW(form.Edit2, L"0.05");
    SetWindowTextW(form.Edit3, L"3");
    handle_waiting_messages();
    started = Clock::now();
    const std::string read = form.window_layer().read_text(fuli::Control::Unit);
    const double reading = seconds_since(started);
    started = Clock::now();
    form.BitBtn3Click();
    handle_waiting_messages();
    const double calculate = seconds_since(started);
    std::printf("%zu characters: Calculate with that unit %.3f s (reading the unit %.4f s, %zu bytes)\n", length,
                calculate, reading, read.size());
    std::fflush(stdout);
  }
  measure_conversion();
  return EXIT_SUCCESS;
}
