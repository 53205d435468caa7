// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of the results pane's differential test: what a user does to a
// multi-line text box, drawn from a seed, sent as the messages Windows gives
// a window for it (WM_KEYDOWN and the WM_CHAR TranslateMessage makes of it,
// mouse button messages), and written out in words to reproduce a failure.
#pragma once

#include <windows.h>

#include <cstddef>
#include <random>
#include <string>

#include "pane_subject.h"

namespace fuli::test {

enum class StepKind {
  Typing,       // characters, each one WM_CHAR (a surrogate pair two)
  Key,          // an editing key, with Shift and Ctrl or not
  Click,        // a click, or Shift+click, at a character
  DoubleClick,  // on a character
  Drag,         // from a character to another, the button held
  Message,      // an edit control message a program sends: EM_SETSEL or EM_REPLACESEL
};

struct Step {
  StepKind kind = StepKind::Typing;
  std::wstring text;        // typed
  UINT key = 0;             // an editing key's virtual-key code
  wchar_t character = 0;    // the WM_CHAR TranslateMessage makes of it, or 0
  bool shift = false;
  bool ctrl = false;
  std::size_t position = 0;  // a mouse step's character index
  std::size_t to = 0;        // where a drag ends
  bool beyond_row = false;   // the mouse goes right of the row the character is on
  UINT message = 0;          // a message step's: EM_SETSEL from `position` to `to`
                             // (the control's indexes), or EM_REPLACESEL with `text`

  std::string description() const;
};

// The next step for a box whose text has `length` code units.
Step next_step(std::mt19937& random, std::size_t length);

// Sends `step` to `subject` as Windows would deliver it, the mouse steps at
// the subject's own places of their characters, and the modifier keys' state
// set for the thread while it is handled.
void send_step(const Step& step, PaneSubject& subject);

// `text` in double quotes, every character outside printable ASCII as
// \u{hex}, so that a failure can be read and typed again.
std::string quoted(const std::wstring& text);

}  // namespace fuli::test
