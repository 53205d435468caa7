// SPDX-License-Identifier: GPL-3.0-or-later
// A multi-line text box of the differential test of the results pane, as the
// steps see it: a window that takes keyboard and mouse messages, and its
// text, caret and selection read back after each step.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>

namespace fuli::test {

// The size of the results pane in the window at 96 pixels per inch.
inline constexpr int kPaneWidth = 496;
inline constexpr int kPaneHeight = 392;

// Texts and positions in the engine's form: a line break is one '\n', and a
// position counts it as one unit (the edit control's CR LF is one break).
struct PaneState {
  std::wstring text;
  std::size_t selection_start = 0;
  std::size_t selection_end = 0;  // equal to the start: the caret, no selection
  // Where the caret is, which the edit control does not tell: set by the pane,
  // taken by set_state, not compared.
  bool caret_at_start = false;

  bool operator==(const PaneState& other) const {
    return text == other.text && selection_start == other.selection_start && selection_end == other.selection_end;
  }
};

class PaneSubject {
 public:
  virtual ~PaneSubject() = default;
  virtual HWND window() const = 0;
  virtual PaneState state() const = 0;
  // The middle of the caret box of position `index` in the window's client
  // area.
  virtual POINT position_of(std::size_t index) const = 0;
  // Replaces the text and the selection, as a program does.
  virtual void set_state(const PaneState& state) = 0;
};

// Windows' own multi-line edit control (ES_MULTILINE | ES_WANTRETURN |
// WS_VSCROLL), of the pane's size and with `font`, a child of `parent`.
std::unique_ptr<PaneSubject> make_edit_control(HWND parent, HFONT font);

// fuli's results pane, of the same size, with the same font.
std::unique_ptr<PaneSubject> make_results_pane(HWND parent, HFONT font);

}  // namespace fuli::test
