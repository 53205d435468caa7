// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+Backspace in the one-line boxes (the three fields and the unit box):
// it deletes the word before the caret by the text engine's word rule, or
// just the selection when there is one, as the Linux window does. The system
// edit control types nothing for it under Wine and a box character (U+007F)
// on Windows.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string_view>

namespace fuli {

struct DeletionRange {
  std::size_t first = 0;
  std::size_t last = 0;  // one past the last deleted code unit
};

// What Ctrl+Backspace deletes from `text` (UTF-16) with the selection
// [selection_start, selection_end), the caret at its end when it is empty.
DeletionRange word_deletion_range(std::u16string_view text, std::size_t selection_start,
                                  std::size_t selection_end);

// Makes the edit control `edit` delete so on Ctrl+Backspace, through its own
// replacement of the selection, so that its Undo brings the text back.
void delete_word_on_ctrl_backspace(HWND edit);

}  // namespace fuli
