// SPDX-License-Identifier: GPL-3.0-or-later
// The results pane's context menu, as the system's edit control has it:
// Undo, Cut, Copy, Paste, Delete and Select All, enabled as the edit control
// enables them, with the texts of the edit control's own menu in user32.dll,
// so they are in the user's language as the system's are. English where
// user32 has no such menu.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "fuli/text/commands.h"
#include "fuli/text/editor.h"

namespace fuli {

enum class EditMenuItem { Undo, Cut, Copy, Paste, Delete, SelectAll };
inline constexpr std::size_t kEditMenuItems = 6;

// Each item's text, in the order of EditMenuItem, with its "&" mnemonic.
using EditMenuTexts = std::array<std::wstring, kEditMenuItems>;

// The texts of the edit control's menu in `module` (user32.dll) in
// `language`, or in the language the system picks for the user when
// `language` is 0; an item the module has no text for keeps its English one.
EditMenuTexts edit_menu_texts(HMODULE module, LANGID language = 0);
// user32.dll's, for the user.
EditMenuTexts system_edit_menu_texts();

struct EditMenuState {
  bool can_undo = false;
  bool has_selection = false;
  bool clipboard_has_text = false;  // CF_UNICODETEXT or CF_TEXT
  bool all_selected = false;        // also when the text is empty
};

// The editor's state, and the clipboard's formats as they are now.
EditMenuState edit_menu_state(const text::Editor& editor);

// A popup menu of the items with their separators, the caller's to destroy.
// Each item's id is the message the edit control's own item has.
HMENU create_edit_menu(const EditMenuState& state, const EditMenuTexts& texts);

// The command of an item id of the menu; nothing for 0 (dismissed) and any
// other id. Delete deletes the selection, as the Delete key does.
std::optional<text::Command> edit_menu_command(UINT id);

// Where WM_CONTEXTMENU opens the menu, in screen coordinates: at the point
// the message gives, or for the keyboard's Shift+F10 and Menu key (the point
// -1, -1) at `below_caret`, the caret's bottom left on the screen.
POINT edit_menu_position(LPARAM point, POINT below_caret);
// Whether WM_CONTEXTMENU's point is the keyboard's -1, -1.
bool is_keyboard_point(LPARAM point);

// Shows the menu at `screen` for `owner` and waits for the user's choice.
std::optional<text::Command> choose_from_edit_menu(HWND owner, POINT screen, const text::Editor& editor);

}  // namespace fuli
