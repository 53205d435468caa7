#include "unit_box.h"

#include <commctrl.h>

#include <string>

namespace fuli {
namespace {

std::wstring text_of(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

bool starts_with_ignoring_case(const std::wstring& text, const std::wstring& start) {
  return text.size() >= start.size() &&
         CompareStringOrdinal(text.c_str(), static_cast<int>(start.size()), start.c_str(),
                              static_cast<int>(start.size()), TRUE) == CSTR_EQUAL;
}

// True when the typed character completed an item.
bool complete(HWND combo, HWND edit, wchar_t typed) {
  DWORD selection_start = 0;
  DWORD selection_end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selection_start),
               reinterpret_cast<LPARAM>(&selection_end));
  const std::wstring text = text_of(edit);
  const std::wstring before = selection_start != selection_end ? text.substr(0, selection_start) : text;
  const std::wstring wanted = before + typed;
  const auto count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::wstring item(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0)) + 1, L'\0');
    item.resize(static_cast<std::size_t>(
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()))));
    if (!starts_with_ignoring_case(item, wanted)) continue;
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    SetWindowTextW(edit, item.c_str());
    SendMessageW(edit, EM_SETSEL, wanted.size(), static_cast<LPARAM>(item.size()));
    return true;
  }
  return false;
}

LRESULT CALLBACK edit_procedure(HWND edit, UINT message, WPARAM wparam, LPARAM lparam,
                                UINT_PTR, DWORD_PTR combo) {
  if (message == WM_CHAR && wparam >= 0x20 && wparam != 0x7F &&
      complete(reinterpret_cast<HWND>(combo), edit, static_cast<wchar_t>(wparam)))
    return 0;
  return DefSubclassProc(edit, message, wparam, lparam);
}

}  // namespace

void complete_items_as_typed(HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!GetComboBoxInfo(combo, &info) || info.hwndItem == nullptr) return;
  SetWindowSubclass(info.hwndItem, edit_procedure, 1, reinterpret_cast<DWORD_PTR>(combo));
}

}  // namespace fuli
