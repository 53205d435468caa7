// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit_box.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fuli {
namespace {

std::wstring text_of(HWND window) {
  // The extra element holds the null that GetWindowTextW writes; the resize to the returned count
  // drops it.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

bool starts_with_ignoring_case(const std::wstring& text, const std::wstring& start) {
  // Only the first start.size() characters of text are compared, and the length check guarantees
  // it has that many: "Month" with "mo" compares equal.
  return text.size() >= start.size() &&
         CompareStringOrdinal(text.c_str(), static_cast<int>(start.size()), start.c_str(),
                              static_cast<int>(start.size()), TRUE) == CSTR_EQUAL;
}

std::wstring item_text(HWND combo, LRESULT index) {
  std::wstring item(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0)) + 1,
                    L'\0');
  item.resize(static_cast<std::size_t>(
      SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item.data()))));
  return item;
}

// True when the typed character completed an item.
bool complete(HWND combo, HWND edit, wchar_t typed) {
  DWORD selection_start = 0;
  DWORD selection_end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selection_start),
               reinterpret_cast<LPARAM>(&selection_end));
  // CB_GETCOUNT can return CB_ERR, which is negative, so the count is clamped to zero, and with
  // zero items nothing is completed.
  std::vector<std::wstring> items(static_cast<std::size_t>(std::max<LRESULT>(SendMessageW(combo, CB_GETCOUNT, 0, 0), 0)));
  std::size_t longest = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    items[i] = item_text(combo, static_cast<LRESULT>(i));
    longest = std::max(longest, items[i].size());
  }
  // A unit longer than every item completes nothing: its text, which may be
  // long, is not read at each key.
  const std::size_t before_length = selection_start != selection_end
                                        ? selection_start
                                        : static_cast<std::size_t>(GetWindowTextLengthW(edit));
  if (before_length >= longest) return false;
  const std::wstring text = text_of(edit);
  // With "Mo" before the selection and 'n' typed, wanted is "Mon"; any selected text after it is
  // not part of the match.
  const std::wstring wanted = text.substr(0, before_length) + typed;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!starts_with_ignoring_case(items[i], wanted)) continue;
    // The first matching item in list order wins; the edit takes that item's own letter case.
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    SetWindowTextW(edit, items[i].c_str());
    // With the item "Month" and wanted "Mon", characters 3 to 5 are selected, so the next key
    // typed replaces the completed tail.
    SendMessageW(edit, EM_SETSEL, wanted.size(), static_cast<LPARAM>(items[i].size()));
    return true;
  }
  return false;
}

LRESULT CALLBACK edit_procedure(HWND edit, UINT message, WPARAM wparam, LPARAM lparam,
                                UINT_PTR, DWORD_PTR combo) {
  // Control characters and 0x7F skip completion, so Backspace and Ctrl+Backspace still delete;
  // returning 0 after a completion keeps the typed character from being inserted a second time.
  if (message == WM_CHAR && wparam >= 0x20 && wparam != 0x7F &&
      complete(reinterpret_cast<HWND>(combo), edit, static_cast<wchar_t>(wparam)))
    return 0;
  return DefSubclassProc(edit, message, wparam, lparam);
}

}  // namespace

HWND edit_part(HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  return GetComboBoxInfo(combo, &info) ? info.hwndItem : nullptr;
}

void complete_items_as_typed(HWND combo) {
  // The box's handle is stored as subclass data, which edit_procedure reads back as combo; a box
  // without an edit part gets no completion.
  if (HWND edit = edit_part(combo)) SetWindowSubclass(edit, edit_procedure, 1, reinterpret_cast<DWORD_PTR>(combo));
}

}  // namespace fuli
