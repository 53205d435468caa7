// SPDX-License-Identifier: GPL-3.0-or-later
// The window's keyboard rules, applied before a key message is dispatched:
// Tab and Shift+Tab go through the tab order, Alt and an accelerator letter
// click its button from anywhere, the letter alone does so while a button has
// the focus, Enter clicks the focused button only, Escape clicks nothing.
#include <iterator>

#include "tform1.h"

namespace fuli {
namespace {

bool can_take_focus(HWND control) { return IsWindowVisible(control) && IsWindowEnabled(control); }

bool dropped_down(HWND combo) { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }

}  // namespace

HWND TForm1::focused_control() const {
  HWND focused = GetFocus();
  // The unit box's edit part stands for the box.
  if (focused != nullptr && GetParent(focused) == ComboBox1) return ComboBox1;
  return focused;
}

void TForm1::move_focus(bool forward) {
  // Reset comes before the unit box above it, and the bar's buttons go Save,
  // Clear, Calculate.
  const HWND order[] = {Edit1, Edit2, Edit3, BitBtn4, ComboBox1, Memo1, BitBtn1, BitBtn2, BitBtn3};
  const int count = static_cast<int>(std::size(order));
  const HWND current = focused_control();
  int at = forward ? -1 : count;
  for (int i = 0; i < count; ++i)
    if (order[i] == current) at = i;
  for (int step = 1; step <= count; ++step) {
    const HWND next = order[((at + (forward ? step : -step)) % count + count) % count];
    if (!can_take_focus(next)) continue;
    SetFocus(next);
    // A field entered with the keyboard has its whole text selected.
    if (next == Edit1 || next == Edit2 || next == Edit3) SendMessageW(next, EM_SETSEL, 0, -1);
    return;
  }
}

void TForm1::focus_changed(HWND control, bool gained) {
  if (control != Edit1 && control != Edit2 && control != Edit3 && control != ComboBox1 &&
      control != Memo1)
    return;
  if (gained)
    input_method_.focus_in();
  else
    input_method_.focus_out();
}

bool TForm1::pre_translate(const MSG& message) {
  if (message.hwnd != Form1 && !IsChild(Form1, message.hwnd)) return false;
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  const auto key = static_cast<UINT>(message.wParam);
  const bool control_key = GetKeyState(VK_CONTROL) < 0;
  const bool alt = (message.lParam & (1 << 29)) != 0;
  HWND button = key == 'J' ? BitBtn3 : key == 'S' ? BitBtn1 : key == 'C' ? BitBtn2 : nullptr;

  if (message.message == WM_SYSKEYDOWN) {
    if (button == nullptr || !alt || control_key) return false;
    if (can_take_focus(button)) click(button);
    return true;
  }

  HWND focused = focused_control();
  const bool on_button = focused == BitBtn1 || focused == BitBtn2 || focused == BitBtn3 || focused == BitBtn4;
  switch (key) {
    case VK_TAB:
      if (control_key) return false;
      move_focus(GetKeyState(VK_SHIFT) >= 0);
      return true;
    case VK_ESCAPE:
      if (splitter1_->dragging() || splitter2_->dragging()) {
        splitter1_->cancel_drag();
        splitter2_->cancel_drag();
        return true;
      }
      return focused == ComboBox1 && dropped_down(ComboBox1) ? false : true;
    case VK_RETURN:
      if (on_button) {
        click(focused);
        return true;
      }
      if (focused == Memo1 || (focused == ComboBox1 && dropped_down(ComboBox1))) return false;
      return true;
    default:
      if (button == nullptr || control_key || !on_button) return false;
      if (can_take_focus(button)) click(button);
      return true;
  }
}

}  // namespace fuli
