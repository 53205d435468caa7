// SPDX-License-Identifier: GPL-3.0-or-later
// What the results pane tells those who follow it (its context menu, input
// method composition and accessibility): its text changed, or its caret or
// selection moved.
#pragma once

namespace fuli {

struct PaneObserver {
  virtual ~PaneObserver() = default;
  virtual void text_changed() {}
  virtual void selection_changed() {}
};

}  // namespace fuli
