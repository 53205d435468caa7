// SPDX-License-Identifier: GPL-3.0-or-later
// The pane's messages: keys by Windows' conventions through the engine's
// command table, typed characters, the mouse and the scroll bar.
#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "fuli/text/boundaries.h"
#include "edit_control_text.h"
#include "key_chord.h"
#include "results_pane.h"
#include "results_pane_automation.h"

namespace fuli {
namespace {

constexpr UINT kAutoScrollMilliseconds = 50;

POINT point_of(LPARAM lparam) { return {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

}  // namespace

// True when the key ran a command of the pane.
bool ResultsPane::key_down(UINT virtual_key, unsigned modifiers) {
  const std::optional<text::Chord> chord = chord_of(virtual_key, modifiers);
  if (!chord) return false;
  const std::optional<text::Command> command = text::command_for(text::Convention::Windows, *chord);
  if (!command) return false;
  run(*command);
  return true;
}

// What the engine takes as typeable, one code unit at a time: a character
// beyond U+FFFF comes as two WM_CHARs, its surrogates, which the joined
// typing makes one character and one undo step. A surrogate without its
// other half is kept, as a paste keeps it.
void ResultsPane::character(char16_t unit) {
  const char16_t typed[1] = {unit};
  if (text::is_typeable({typed, 1})) editor_.type({typed, 1});
}

// ---- the mouse ----

void ResultsPane::button_down(POINT point, bool extend) {
  SetFocus(window_);
  SetCapture(window_);
  selecting_ = true;
  unit_ = Unit::Character;
  drag_point_ = point;
  const text::Position at = position_at(point);
  editor_.set_caret(at, extend ? editor_.anchor() : at);
}

// The word by the engine's one rule for every box; a drag after it extends
// the selection by whole words.
void ResultsPane::double_click(POINT point) {
  SetCapture(window_);
  selecting_ = true;
  unit_ = Unit::Word;
  drag_point_ = point;
  first_word_ = text::word_at(document(), position_at(point));
  editor_.set_caret(first_word_.second, first_word_.first);
}

void ResultsPane::select_by_unit(text::Position position) {
  if (unit_ == Unit::Character) return editor_.set_caret(position, editor_.anchor());
  const auto [first, second] = first_word_;
  const auto [start, end] = text::word_at(document(), position);
  if (position < first) editor_.set_caret(start, second);
  else if (position > second) editor_.set_caret(end, first);
  else editor_.set_caret(second, first);
}

// A drag selects no further than the last whole row, which the caret's
// scrolling into view leaves where it is.
int ResultsPane::last_full_row_y() const { return margin_ + page_rows() * row_height_ - 1; }

// Above or below the pane the drag scrolls on a timer while the pointer
// stays there.
void ResultsPane::mouse_moved(POINT point) {
  if (!selecting_) return;
  drag_point_ = point;
  const bool outside = point.y < 0 || point.y >= client_height();
  if (outside) SetTimer(window_, kAutoScrollTimer, kAutoScrollMilliseconds, nullptr);
  else KillTimer(window_, kAutoScrollTimer);
  select_by_unit(position_at({point.x, std::clamp<LONG>(point.y, 0, last_full_row_y())}));
}

void ResultsPane::auto_scroll() {
  const int y = drag_point_.y;
  if (y < 0) scroll_by(-1);
  else if (y >= client_height()) scroll_by(1);
  select_by_unit(position_at({drag_point_.x, std::clamp(y, 0, last_full_row_y())}));
}

void ResultsPane::button_up() {
  selecting_ = false;
  KillTimer(window_, kAutoScrollTimer);
  if (GetCapture() == window_) ReleaseCapture();
}

// ---- the messages ----

LRESULT ResultsPane::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT composed = 0;
  if (composition_.handle(window_, message, wparam, lparam, composed)) return composed;
  if (is_context_menu_key(message, wparam)) {
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)
      SendMessageW(window_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window_), -1);
    return 0;
  }
  if (const std::optional<LRESULT> answer = edit_message(message, wparam, lparam)) return *answer;
  switch (message) {
    case WM_CONTEXTMENU:
      if (context_menu(lparam)) return 0;
      break;
    case WM_PAINT:
      paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painted whole by WM_PAINT
    case WM_SIZE:
      resized();
      return 0;
    case WM_SETFONT:
      set_font(reinterpret_cast<HFONT>(wparam));
      if (LOWORD(lparam)) InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_SETFOCUS:
      focus_changed(true);
      return 0;
    case WM_KILLFOCUS:
      composition_.complete(window_);
      button_up();
      focus_changed(false);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      if (key_down(UINT(wparam), held_modifiers())) return 0;
      break;
    case WM_SYSKEYDOWN:
      // Alt+Backspace undoes; its WM_SYSCHAR would only beep. Alt is held
      // when the message says so, whatever the keyboard state.
      undo_key_ = key_down(UINT(wparam), held_modifiers() | ((lparam & (1 << 29)) ? text::kAlt : 0u));
      if (undo_key_) return 0;
      break;
    case WM_SYSCHAR:
      if (undo_key_) {
        undo_key_ = false;
        return 0;
      }
      break;
    case WM_CHAR:
      character(char16_t(wparam));
      return 0;
    case WM_GETOBJECT:
      if (!PaneAutomation::serves(lparam)) break;
      if (!automation_) automation_ = std::make_unique<ResultsPaneAutomation>(*this);
      if (const std::optional<LRESULT> answer = automation_->answer_get_object(wparam, lparam)) return *answer;
      break;
    case WM_DESTROY:
      // Screen readers may still hold the provider: from now on it answers
      // that the element is gone.
      if (automation_) automation_->disconnect();
      break;
    case WM_GETTEXTLENGTH:
      return LRESULT(edit_control_length(document(), 0, document().size()));
    case WM_GETTEXT: {
      // The text as an edit control gives it, lines broken by CR LF, written
      // straight into the caller's room and its NUL.
      if (wparam == 0) return 0;
      auto* out = reinterpret_cast<char16_t*>(lparam);
      const auto room = text::Position(std::min<WPARAM>(wparam - 1, PTRDIFF_MAX));
      const text::Position length = copy_edit_control_text(document(), 0, document().size(), out, room);
      out[length] = u'\0';
      return LRESULT(length);
    }
    case WM_VSCROLL:
      vertical_scroll(LOWORD(wparam));
      return 0;
    case WM_MOUSEWHEEL:
      wheel(GET_WHEEL_DELTA_WPARAM(wparam));
      return 0;
    case WM_MOUSEHWHEEL:
      return 0;  // there is no horizontal scrolling
    case WM_LBUTTONDOWN:
      composition_.complete(window_);  // what was composed stays where it was
      button_down(point_of(lparam), (wparam & MK_SHIFT) != 0);
      return 0;
    case WM_LBUTTONDBLCLK:
      double_click(point_of(lparam));
      return 0;
    case WM_MOUSEMOVE:
      mouse_moved(point_of(lparam));
      return 0;
    case WM_LBUTTONUP:
      button_up();
      return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lparam) != window_) {
        selecting_ = false;
        KillTimer(window_, kAutoScrollTimer);
      }
      return 0;
    case WM_TIMER:
      if (wparam == kAutoScrollTimer) auto_scroll();
      if (wparam == kViewTimer) show_view();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}

}  // namespace fuli
