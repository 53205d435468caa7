// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit_menu.h"

#include <memory>
#include <type_traits>

namespace fuli {
namespace {

// Ties a menu item to the id the menu carries and to the editor command it runs; `english` is its
// text when no system menu supplies one.
struct ItemDefinition {
  UINT id;  // the edit control's own item id: the message it sends itself
  // Only used to find a text in a loaded system menu; create_edit_menu and edit_menu_command use
  // `id` alone.
  UINT other_id;  // another id a system's menu may give the same item, or 0
  text::Command command;
  const wchar_t* english;
};

// In menu order. Delete is the Delete key's command, which deletes the
// selection; the item is enabled only with one.
constexpr ItemDefinition kItems[kEditMenuItems] = {
    {EM_UNDO, WM_UNDO, text::Command::Undo, L"&Undo"},
    {WM_CUT, 0, text::Command::Cut, L"Cu&t"},
    {WM_COPY, 0, text::Command::Copy, L"&Copy"},
    {WM_PASTE, 0, text::Command::Paste, L"&Paste"},
    {WM_CLEAR, 0, text::Command::DeleteNextChar, L"&Delete"},
    {EM_SETSEL, 0, text::Command::SelectAll, L"Select &All"},
};

// Indexes kItems by the enum's value, so kItems must stay in EditMenuItem order.
const ItemDefinition& definition(EditMenuItem item) { return kItems[static_cast<std::size_t>(item)]; }

// Lets unique_ptr own an HMENU and destroy it; create_edit_menu's release() hands that ownership
// to its caller.
struct MenuDestroyer {
  void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using OwnedMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDestroyer>;

// Windows names the menu 1, Wine "EDITMENU".
const wchar_t* const kMenuNames[] = {L"EDITMENU", MAKEINTRESOURCEW(1)};

// With language 0, LoadMenuW lets the system pick the resource's language. Otherwise
// FindResourceExW wants exactly `language`, and the menu is built from the locked template. Any
// failing step gives an empty OwnedMenu.
OwnedMenu load_menu(HMODULE module, const wchar_t* name, LANGID language) {
  if (language == 0) return OwnedMenu(LoadMenuW(module, name));
  HRSRC resource = FindResourceExW(module, RT_MENU, name, language);
  if (resource == nullptr) return nullptr;
  HGLOBAL loaded = LoadResource(module, resource);
  const void* bytes = loaded == nullptr ? nullptr : LockResource(loaded);
  return OwnedMenu(bytes == nullptr ? nullptr : LoadMenuIndirectW(bytes));
}

// The first call, with no buffer, gives the length without its terminator. The second writes
// length + 1 units, the terminator included, and resize drops it. An id of 0 gives nothing, so an
// item whose other_id is 0 is never looked up twice.
std::optional<std::wstring> item_text(HMENU menu, UINT id) {
  if (id == 0) return std::nullopt;
  const int length = GetMenuStringW(menu, id, nullptr, 0, MF_BYCOMMAND);
  if (length <= 0) return std::nullopt;
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetMenuStringW(menu, id, text.data(), length + 1, MF_BYCOMMAND);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

EditMenuTexts edit_menu_texts(HMODULE module, LANGID language) {
  EditMenuTexts texts;
  // Starting from English means any item that no menu names keeps its English text.
  for (std::size_t i = 0; i < kEditMenuItems; ++i) texts[i] = kItems[i].english;
  if (module == nullptr) return texts;
  // Names are tried in kMenuNames order, stopping at the first menu that gave at least one text. A
  // menu found with none falls through to the next name.
  for (const wchar_t* name : kMenuNames) {
    const OwnedMenu menu = load_menu(module, name, language);
    if (!menu) continue;
    // The items are those of the menu's one pop-up.
    HMENU popup = GetSubMenu(menu.get(), 0);
    // A menu with no pop-up is searched itself.
    if (popup == nullptr) popup = menu.get();
    bool found = false;
    for (std::size_t i = 0; i < kEditMenuItems; ++i) {
      std::optional<std::wstring> text = item_text(popup, kItems[i].id);
      if (!text) text = item_text(popup, kItems[i].other_id);
      if (!text) continue;
      texts[i] = std::move(*text);
      found = true;
    }
    if (found) break;
  }
  return texts;
}

EditMenuTexts system_edit_menu_texts() { return edit_menu_texts(GetModuleHandleW(L"user32.dll")); }

// all_selected also holds for an empty document, where 0 == 0 == size.
EditMenuState edit_menu_state(const text::Editor& editor) {
  return {
      .can_undo = editor.history().can_undo(),
      .has_selection = editor.has_selection(),
      .clipboard_has_text = IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT),
      .all_selected = editor.selection_start() == 0 && editor.selection_end() == editor.document().size(),
  };
}

// Order: Undo, separator, Cut, Copy, Paste, Delete, separator, Select All. Select All is greyed
// only when everything is already selected.
HMENU create_edit_menu(const EditMenuState& state, const EditMenuTexts& texts) {
  OwnedMenu menu(CreatePopupMenu());
  if (!menu) return nullptr;
  const auto add = [&](EditMenuItem item, bool enabled) {
    const std::size_t i = static_cast<std::size_t>(item);
    AppendMenuW(menu.get(), MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), definition(item).id, texts[i].c_str());
  };
  const auto separate = [&] { AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr); };
  add(EditMenuItem::Undo, state.can_undo);
  separate();
  add(EditMenuItem::Cut, state.has_selection);
  add(EditMenuItem::Copy, state.has_selection);
  add(EditMenuItem::Paste, state.clipboard_has_text);
  add(EditMenuItem::Delete, state.has_selection);
  separate();
  add(EditMenuItem::SelectAll, !state.all_selected);
  return menu.release();
}

// 0 is what TrackPopupMenu with TPM_RETURNCMD returns when the menu is dismissed. Only the primary
// ids match, so WM_UNDO gives nothing.
std::optional<text::Command> edit_menu_command(UINT id) {
  if (id == 0) return std::nullopt;
  for (const ItemDefinition& item : kItems)
    if (item.id == id) return item.command;
  return std::nullopt;
}

bool is_keyboard_point(LPARAM point) {
  // Each word is read as a signed short, because screen coordinates can be negative on other
  // monitors.
  return static_cast<short>(LOWORD(point)) == -1 && static_cast<short>(HIWORD(point)) == -1;
}

POINT edit_menu_position(LPARAM point, POINT below_caret) {
  if (is_keyboard_point(point)) return below_caret;
  return {static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
}

std::optional<text::Command> choose_from_edit_menu(HWND owner, POINT screen, const text::Editor& editor) {
  const OwnedMenu menu(create_edit_menu(edit_menu_state(editor), system_edit_menu_texts()));
  if (!menu) return std::nullopt;
  // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND, and TPM_NONOTIFY sends the
  // owner no menu notifications. The menu is destroyed when `menu` leaves scope.
  const BOOL id = TrackPopupMenu(menu.get(), TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                 screen.x, screen.y, 0, owner, nullptr);
  return edit_menu_command(static_cast<UINT>(id));
}

}  // namespace fuli
