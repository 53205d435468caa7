// SPDX-License-Identifier: GPL-3.0-or-later
// The results pane's UI Automation provider with the pane as its host.
#pragma once

#include <windows.h>

#include "pane_automation.h"
#include "pane_automation_host.h"

namespace fuli {

class ResultsPane;

// The host base is private, so only the PaneAutomation base, given this object as its host, calls
// these overrides.
class ResultsPaneAutomation final : private PaneAutomationHost, public PaneAutomation {
 public:
  // The pane creates this object and holds it in automation_, so the pane outlives it.
  explicit ResultsPaneAutomation(ResultsPane& pane, const UiaCalls& calls = UiaCalls::system());

 private:
  HWND handle() const override;
  bool has_focus() const override;
  const text::Editor& editor() const override;
  RECT screen_rect_of(text::Position position) override;
  std::vector<RECT> screen_rects_of(text::Position start, text::Position end) override;
  // Unlike the pane's own position_at, the point here is in screen coordinates.
  text::Position position_at(POINT screen_point) override;
  void set_caret(text::Position caret, text::Position anchor) override;
  void scroll_into_view(text::Position position) override;
  void replace_as_user(text::Position start, text::Position end, std::u16string_view text) override;

  // Not owned; a reference to the pane that owns this provider.
  ResultsPane& pane_;
};

}  // namespace fuli
