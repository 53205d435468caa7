// SPDX-License-Identifier: GPL-3.0-or-later
// The results pane's UI Automation provider, which lets screen readers read
// and edit the pane as they do an edit control: the pane answers
// WM_GETOBJECT through it, tells it of text and selection changes, and lets
// it go when the pane's window is destroyed.
#pragma once

#include <windows.h>

#include <optional>

#include "pane_automation_host.h"
#include "uia_calls.h"

namespace fuli {

class PaneProvider;

class PaneAutomation {
 public:
  explicit PaneAutomation(PaneAutomationHost& host, const UiaCalls& calls = UiaCalls::system());
  ~PaneAutomation();
  PaneAutomation(const PaneAutomation&) = delete;
  PaneAutomation& operator=(const PaneAutomation&) = delete;

  // The answer to WM_GETOBJECT: the provider for UI Automation, and for
  // Active Accessibility (which Windows serves from it; Wine 8 has no such
  // bridge); nothing for the other objects, which the window procedure's
  // default answers.
  std::optional<LRESULT> answer_get_object(WPARAM wparam, LPARAM lparam);
  // Whether WM_GETOBJECT asks for an object the provider answers.
  static bool serves(LPARAM object_id);

  // The events UI Automation clients follow the text and caret by, raised
  // only while a client listens.
  void text_changed();
  void selection_changed();

  // The pane is going: clients holding the provider or its ranges get
  // UIA_E_ELEMENTNOTAVAILABLE from now on.
  void disconnect();

  IRawElementProviderSimple* provider() const;

 private:
  void raise(int event);

  PaneProvider* provider_;  // one reference of ours
  UiaCalls calls_;
  bool connected_ = true;
  bool served_ = false;  // a WM_GETOBJECT was answered with the provider
};

}  // namespace fuli
