// SPDX-License-Identifier: GPL-3.0-or-later
#include "word_deletion.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "fuli/text/boundaries.h"

namespace fuli {
namespace {

// wchar_t is UTF-16 on Windows.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

// Reads the selection and the text, asks word_deletion_range what to remove, then replaces that
// range with nothing.
void delete_word_before_caret(HWND edit) {
  DWORD selection_start = 0;
  DWORD selection_end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selection_start),
               reinterpret_cast<LPARAM>(&selection_end));
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
  const DeletionRange range = word_deletion_range(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()), selection_start,
      selection_end);
  // An empty range leaves the text and the caret as they are.
  if (range.first == range.last) return;
  SendMessageW(edit, EM_SETSEL, range.first, static_cast<LPARAM>(range.last));
  // TRUE lets the user undo the deletion.
  SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
}

LRESULT CALLBACK edit_procedure(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                DWORD_PTR) {
  // The key, not its character: Wine makes no character of it.
  if (message == WM_KEYDOWN && wparam == VK_BACK && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
    // Alt must be up, so a Backspace with both Ctrl and Alt held is left to the edit.
    delete_word_before_caret(edit);
    return 0;
  }
  // The character Windows makes of Ctrl+Backspace, never typed.
  if (message == WM_CHAR && wparam == 0x7F) return 0;
  return DefSubclassProc(edit, message, wparam, lparam);
}

}  // namespace

DeletionRange word_deletion_range(std::u16string_view text, std::size_t selection_start,
                                  std::size_t selection_end) {
  // A selection is deleted as it stands, whether or not it lies on word boundaries: start 2, end 5
  // gives {2, 5}.
  if (selection_start != selection_end) return {selection_start, selection_end};
  // The caret is clamped to the text, so a caret at 9 in a 5-character text deletes back from 5.
  const std::size_t caret = std::min(selection_end, text.size());
  const auto stop = text::previous_word(text, static_cast<text::Position>(caret));
  return {static_cast<std::size_t>(stop), caret};
}

// Subclass id 2, with its own procedure, so this sits beside the unit box's completion on the same
// edit without replacing it.
void delete_word_on_ctrl_backspace(HWND edit) { SetWindowSubclass(edit, edit_procedure, 2, 0); }

}  // namespace fuli
