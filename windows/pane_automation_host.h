// SPDX-License-Identifier: GPL-3.0-or-later
// What the results pane offers its UI Automation provider: its window, its
// text engine, where text stands on the screen, and the edits and moves a
// screen reader may ask for.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

#include "fuli/text/editor.h"
#include "fuli/text/position.h"

namespace fuli {

class PaneAutomationHost {
 public:
  virtual ~PaneAutomationHost() = default;

  virtual HWND handle() const = 0;
  // Whether the pane has the keyboard focus, as its window was last told:
  // the same answer on any thread, where GetFocus() knows only its own.
  virtual bool has_focus() const = 0;
  // The pane's editor; a box of many lines whose rows() are the rows shown.
  virtual const text::Editor& editor() const = 0;
  // The caret's rectangle at a position (zero width), in screen pixels.
  virtual RECT screen_rect_of(text::Position position) = 0;
  // The rectangles of [start, end) row by row, in screen pixels, only for
  // the rows in view.
  virtual std::vector<RECT> screen_rects_of(text::Position start, text::Position end) = 0;
  // The caret stop nearest to a point on the screen.
  virtual text::Position position_at(POINT screen_point) = 0;
  virtual void set_caret(text::Position caret, text::Position anchor) = 0;
  virtual void scroll_into_view(text::Position position) = 0;
  // Replaces [start, end) as the user's own edit: one undo step.
  virtual void replace_as_user(text::Position start, text::Position end, std::u16string_view text) = 0;
};

}  // namespace fuli
