// SPDX-License-Identifier: GPL-3.0-or-later
#include "pane_automation.h"

#include "pane_provider.h"

namespace fuli {

PaneAutomation::PaneAutomation(PaneAutomationHost& host, const UiaCalls& calls)
    : provider_(new PaneProvider(host, calls)), calls_(calls) {}

PaneAutomation::~PaneAutomation() {
  disconnect();
  provider_->Release();
}

IRawElementProviderSimple* PaneAutomation::provider() const { return provider_; }

bool PaneAutomation::serves(LPARAM object_id) {
  // The object id comes as a 32-bit value in a 64-bit LPARAM.
  const LONG object = static_cast<LONG>(object_id);
  return object == static_cast<LONG>(uia::kRootObjectId) || object == OBJID_CLIENT;
}

std::optional<LRESULT> PaneAutomation::answer_get_object(WPARAM wparam, LPARAM lparam) {
  if (!connected_ || !calls_.return_raw_element_provider || !serves(lparam)) return std::nullopt;
  served_ = true;
  // Passed on sign-extended: Wine's library knows UiaRootObjectId only so.
  return calls_.return_raw_element_provider(provider_->host()->handle(), wparam, LPARAM(LONG(lparam)), provider_);
}

// Wine 8 answers that no client listens, so nothing is raised there.
void PaneAutomation::raise(int event) {
  if (!connected_ || !calls_.raise_automation_event) return;
  if (calls_.clients_are_listening && !calls_.clients_are_listening()) return;
  calls_.raise_automation_event(provider_, event);
}

void PaneAutomation::text_changed() { raise(uia::kTextChangedEvent); }

void PaneAutomation::selection_changed() { raise(uia::kTextSelectionChangedEvent); }

void PaneAutomation::disconnect() {
  if (!connected_) return;
  connected_ = false;
  // UI Automation identifies the element through its host window, so it is
  // told first, while the provider still answers.
  if (calls_.disconnect_provider) calls_.disconnect_provider(provider_);
  // And the window's answers are let go, as Windows asks of a window that
  // goes after it has served a provider.
  if (served_) calls_.return_raw_element_provider(provider_->host()->handle(), 0, 0, nullptr);
  provider_->disconnect();
}

}  // namespace fuli
