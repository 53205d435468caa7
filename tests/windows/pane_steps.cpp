// SPDX-License-Identifier: GPL-3.0-or-later
#include "pane_steps.h"

#include <array>
#include <cstdio>
#include <iterator>

namespace fuli::test {
namespace {

// A key the steps press, with the character TranslateMessage would send after its WM_KEYDOWN.
// Enter and the letters have takes_modifiers false, and next_step gives them Ctrl exactly when
// they lack a plain character, so letters always go with Ctrl and Enter never does.
struct EditingKey {
  UINT key;
  wchar_t character;       // WM_CHAR without Ctrl, or 0
  wchar_t ctrl_character;  // WM_CHAR with Ctrl, or 0
  bool takes_modifiers;    // drawn with Shift and Ctrl as well
  const char* name;
};

// The control characters are those TranslateMessage makes of the keys.
constexpr std::array kEditingKeys{
    EditingKey{VK_LEFT, 0, 0, true, "Left"},        EditingKey{VK_RIGHT, 0, 0, true, "Right"},
    EditingKey{VK_UP, 0, 0, true, "Up"},            EditingKey{VK_DOWN, 0, 0, true, "Down"},
    EditingKey{VK_HOME, 0, 0, true, "Home"},        EditingKey{VK_END, 0, 0, true, "End"},
    EditingKey{VK_PRIOR, 0, 0, true, "PgUp"},       EditingKey{VK_NEXT, 0, 0, true, "PgDn"},
    EditingKey{VK_DELETE, 0, 0, true, "Delete"},    EditingKey{VK_BACK, 0x08, 0x7F, true, "Backspace"},
    EditingKey{VK_RETURN, L'\r', 0, false, "Enter"}, EditingKey{'A', 0, 0x01, false, "A"},
    EditingKey{'C', 0, 0x03, false, "C"},           EditingKey{'X', 0, 0x18, false, "X"},
    EditingKey{'V', 0, 0x16, false, "V"},           EditingKey{'Z', 0, 0x1A, false, "Z"},
};

// What is typed: letters and blanks for words and wrapping, punctuation for
// the word rule, Chinese as in the unit, a combining accent after a letter
// (two code units, one character) and a character outside the BMP (a
// surrogate pair).
constexpr std::array<const wchar_t*, 12> kTyped{
    L"a", L"b", L"x", L" ", L"  ", L"7", L".", L"=:", L"年", L"月收益", L"e\u0301", L"\U0001F600"};

// A key missing from the table falls back to the first entry, so its name reads "Left".
const EditingKey& editing_key(UINT key) {
  for (const EditingKey& candidate : kEditingKeys)
    if (candidate.key == key) return candidate;
  return kEditingKeys.front();
}

std::string key_name(const Step& step) {
  // For example, "Ctrl+Shift+Left".
  return std::string(step.ctrl ? "Ctrl+" : "") + (step.shift ? "Shift+" : "") + editing_key(step.key).name;
}

// Sets Shift and Ctrl for the thread, as GetKeyState reads them while a
// message is handled.
void hold_modifiers(bool shift, bool ctrl) {
  BYTE keys[256];
  GetKeyboardState(keys);
  // Both the generic and the left-hand entries are set, so GetKeyState and the side-specific
  // checks agree while the message is handled.
  for (const int key : {VK_SHIFT, VK_LSHIFT}) keys[key] = shift ? 0x80 : 0;
  for (const int key : {VK_CONTROL, VK_LCONTROL}) keys[key] = ctrl ? 0x80 : 0;
  SetKeyboardState(keys);
}

// Packs client coordinates into a mouse message's lParam; each coordinate is kept to 16 bits.
LPARAM client_point(POINT point) { return MAKELPARAM(point.x, point.y); }

}  // namespace

std::string Step::description() const {
  switch (kind) {
    case StepKind::Typing:
      return "type " + quoted(text);
    case StepKind::Key:
      return key_name(*this);
    case StepKind::Click:
      return std::string(shift ? "Shift+click" : "click") + (beyond_row ? " right of the row of character " : " at character ") +
             std::to_string(position);
    case StepKind::DoubleClick:
      return "double click at character " + std::to_string(position);
    case StepKind::Drag:
      return "drag from character " + std::to_string(position) + (beyond_row ? " to right of the row of character " : " to character ") +
             std::to_string(to);
    case StepKind::Message:
      return message == EM_SETSEL ? "EM_SETSEL " + std::to_string(position) + ", " + std::to_string(to)
                                  : "EM_REPLACESEL " + quoted(text);
  }
  return {};
}

Step next_step(std::mt19937& random, std::size_t length) {
  auto below = [&random](std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
  };
  Step step;
  // The 22 outcomes are split so: 0 to 5 typing, 6 to 14 keys, 15 and 16 clicks, 17 a double
  // click, 18 and 19 drags, 20 EM_SETSEL and 21 EM_REPLACESEL.
  const std::size_t draw = below(22);
  if (draw >= 20) {
    // Indexes of the control's text, where a line break counts two, and a
    // little past its end.
    step.kind = StepKind::Message;
    step.message = draw == 20 ? EM_SETSEL : EM_REPLACESEL;
    // Values run from 0 to 2*length+2; for three characters, that is 0 to 8.
    step.position = below(2 * length + 3);
    step.to = below(2 * length + 3);
    // Drawn for both messages but used only by EM_REPLACESEL; one time in four it is a CR LF line
    // break.
    step.text = below(4) == 0 ? L"\r\n" : kTyped[below(kTyped.size())];
    return step;
  }
  if (draw < 6) {
    step.kind = StepKind::Typing;
    step.text = kTyped[below(kTyped.size())];
    // One typing step in four joins a second entry onto the first.
    if (below(4) == 0) step.text += kTyped[below(kTyped.size())];
    return step;
  }
  if (draw < 15) {
    step.kind = StepKind::Key;
    const EditingKey& key = kEditingKeys[below(kEditingKeys.size())];
    step.key = key.key;
    if (key.takes_modifiers) {
      // Shift comes with one chance in three and Ctrl with one in four, drawn independently.
      step.shift = below(3) == 0;
      step.ctrl = below(4) == 0;
    } else {
      step.ctrl = key.character == 0;
    }
    // With Ctrl, Backspace sends 0x7F and the letters their control codes; a character of 0 means
    // no WM_CHAR is sent.
    step.character = step.ctrl ? key.ctrl_character : key.character;
    return step;
  }
  step.kind = draw < 17 ? StepKind::Click : draw < 18 ? StepKind::DoubleClick : StepKind::Drag;
  step.position = below(length + 1);
  step.to = below(length + 1);
  // Only single clicks take Shift. beyond_row applies to a click's point or a drag's end, never a
  // drag's start.
  step.shift = step.kind == StepKind::Click && below(3) == 0;
  step.beyond_row = step.kind != StepKind::DoubleClick && below(4) == 0;
  return step;
}

void send_step(const Step& step, PaneSubject& subject) {
  HWND window = subject.window();
  // Each box gets the point of the character in its own layout, because position_of is asked of
  // that subject.
  auto at = [&](std::size_t index, bool beyond_row) {
    POINT point = subject.position_of(index);
    // Keeps the row's y but moves x past its text, near the pane's right edge.
    if (beyond_row) point.x = kPaneWidth - 40;
    return client_point(point);
  };
  switch (step.kind) {
    case StepKind::Typing:
      for (const wchar_t unit : step.text) SendMessageW(window, WM_CHAR, unit, 1);
      break;
    case StepKind::Key:
      // Modifiers are held only around the key's messages and then cleared, so later steps don't
      // inherit them.
      hold_modifiers(step.shift, step.ctrl);
      SendMessageW(window, WM_KEYDOWN, step.key, 1);
      if (step.character != 0) SendMessageW(window, WM_CHAR, step.character, 1);
      // Bit 30 marks the key as previously down and bit 31 as being released, as for a real
      // key-up, with a repeat count of 1.
      SendMessageW(window, WM_KEYUP, step.key, 1 | (1u << 30) | (1u << 31));
      hold_modifiers(false, false);
      break;
    case StepKind::Click: {
      const LPARAM point = at(step.position, step.beyond_row);
      const WPARAM buttons = MK_LBUTTON | (step.shift ? MK_SHIFT : 0);
      hold_modifiers(step.shift, false);
      SendMessageW(window, WM_LBUTTONDOWN, buttons, point);
      // The release keeps MK_SHIFT but drops MK_LBUTTON.
      SendMessageW(window, WM_LBUTTONUP, buttons & ~WPARAM{MK_LBUTTON}, point);
      hold_modifiers(false, false);
      break;
    }
    case StepKind::DoubleClick: {
      const LPARAM point = at(step.position, false);
      // This is the order Windows uses for a double click: down, up, WM_LBUTTONDBLCLK, up.
      SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
      SendMessageW(window, WM_LBUTTONUP, 0, point);
      SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
      SendMessageW(window, WM_LBUTTONUP, 0, point);
      break;
    }
    case StepKind::Message:
      if (step.message == EM_SETSEL)
        SendMessageW(window, EM_SETSEL, step.position, static_cast<LPARAM>(step.to));
      else
        SendMessageW(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(step.text.c_str()));
      // EM_REPLACESEL's TRUE makes the replacement undoable.
      break;
    case StepKind::Drag: {
      const LPARAM from = at(step.position, false);
      const LPARAM to = at(step.to, step.beyond_row);
      // The drag makes one move straight to its end point before the release.
      SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, from);
      SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, to);
      SendMessageW(window, WM_LBUTTONUP, 0, to);
      break;
    }
  }
}

std::string quoted(const std::wstring& text) {
  std::string out = "\"";
  for (const wchar_t unit : text) {
    if (unit >= 0x20 && unit < 0x7F && unit != L'"' && unit != L'\\') {
      out += static_cast<char>(unit);
    } else {
      char escaped[16];
      std::snprintf(escaped, sizeof escaped, "\\u{%x}", static_cast<unsigned>(unit));
      out += escaped;
    }
  }
  return out + "\"";
}

}  // namespace fuli::test
