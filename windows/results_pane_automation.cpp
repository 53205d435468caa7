// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_pane_automation.h"

#include "results_pane.h"

namespace fuli {

// PaneAutomation is built before pane_ is bound, so nothing run from its constructor may reach the
// host methods below, which read pane_. Each of them answers by forwarding to the pane.
ResultsPaneAutomation::ResultsPaneAutomation(ResultsPane& pane, const UiaCalls& calls)
    : PaneAutomation(static_cast<PaneAutomationHost&>(*this), calls), pane_(pane) {}

HWND ResultsPaneAutomation::handle() const { return pane_.handle(); }
bool ResultsPaneAutomation::has_focus() const { return pane_.has_focus(); }

const text::Editor& ResultsPaneAutomation::editor() const { return pane_.editor(); }

RECT ResultsPaneAutomation::screen_rect_of(text::Position position) { return pane_.screen_rect_of(position); }

std::vector<RECT> ResultsPaneAutomation::screen_rects_of(text::Position start, text::Position end) {
  return pane_.screen_rects_of(start, end);
}

// Automation clients give points in screen coordinates, while the pane's position_at takes
// client-area coordinates, so the point is converted first. This edits only the by-value copy.
text::Position ResultsPaneAutomation::position_at(POINT screen_point) {
  ScreenToClient(pane_.handle(), &screen_point);
  return pane_.position_at(screen_point);
}

void ResultsPaneAutomation::set_caret(text::Position caret, text::Position anchor) { pane_.set_caret(caret, anchor); }

void ResultsPaneAutomation::scroll_into_view(text::Position position) { pane_.scroll_into_view(position); }

void ResultsPaneAutomation::replace_as_user(text::Position start, text::Position end, std::u16string_view text) {
  pane_.replace_as_user(start, end, text);
}

}  // namespace fuli
