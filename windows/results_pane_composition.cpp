// SPDX-License-Identifier: GPL-3.0-or-later
// The pane's input-method composition and context menu, which its own window
// class gets from no one: the adapters of input_composition.h and
// edit_menu.h over the pane's caret, font and commands.
#include <algorithm>

#include "edit_menu.h"
#include "results_pane.h"

namespace fuli {

RECT ResultsPane::caret_rect() { return rect_of(editor_.caret()); }

RECT ResultsPane::text_rect() {
  RECT client;
  GetClientRect(window_, &client);
  return {margin_, margin_, std::max<LONG>(margin_, client.right - margin_), client.bottom};
}

LONG ResultsPane::advance(std::u16string_view text) { return LONG(measure_.width(text)); }

LOGFONTW ResultsPane::font() {
  LOGFONTW font{};
  GetObjectW(font_ != nullptr ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  return font;
}

void ResultsPane::preedit_changed() {
  InvalidateRect(window_, nullptr, FALSE);
  update_caret();
}

// Shift+F10 and the Menu key open the menu on their own: Wine's default
// handling knows only the first, and it would open the window's menu bar at
// F10's release.
bool ResultsPane::is_context_menu_key(UINT message, WPARAM virtual_key) const {
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  if (!down && message != WM_KEYUP && message != WM_SYSKEYUP) return false;
  if (virtual_key == VK_APPS) return true;
  return virtual_key == VK_F10 && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0 &&
         GetKeyState(VK_MENU) >= 0;
}

// As the edit control's: the pane takes the focus, and the chosen command
// runs as its key would. A click outside the text (the scroll bar) is left
// to the default handling. From the keyboard the menu opens below the caret,
// kept within the pane.
bool ResultsPane::context_menu(LPARAM point) {
  RECT client;
  GetClientRect(window_, &client);
  const RECT caret = rect_of(editor_.caret());
  POINT below_caret{std::clamp<LONG>(caret.left, 0, client.right), std::clamp<LONG>(caret.bottom, 0, client.bottom)};
  ClientToScreen(window_, &below_caret);
  const POINT at = edit_menu_position(point, below_caret);
  if (!is_keyboard_point(point)) {
    POINT in_client = at;
    ScreenToClient(window_, &in_client);
    if (!PtInRect(&client, in_client)) return false;
  }
  if (GetFocus() != window_) SetFocus(window_);
  if (const std::optional<text::Command> command = choose_from_edit_menu(window_, at, editor_)) run(*command);
  return true;
}

}  // namespace fuli
