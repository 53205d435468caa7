// SPDX-License-Identifier: GPL-3.0-or-later
// The functions of uiautomationcore.dll the pane's provider calls, looked up
// when the program runs (MinGW-w64 has no import library for it) and
// replaceable, so that tests can hear the events raised. A function the
// system's library lacks stays null and its step is skipped.
#pragma once

#include <windows.h>
#include <uiautomationcore.h>

namespace fuli {

struct UiaCalls {
  HRESULT(WINAPI* host_provider_from_hwnd)(HWND, IRawElementProviderSimple**) = nullptr;
  LRESULT(WINAPI* return_raw_element_provider)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*) = nullptr;
  HRESULT(WINAPI* raise_automation_event)(IRawElementProviderSimple*, int) = nullptr;
  BOOL(WINAPI* clients_are_listening)() = nullptr;
  HRESULT(WINAPI* disconnect_provider)(IRawElementProviderSimple*) = nullptr;
  HRESULT(WINAPI* get_reserved_not_supported_value)(IUnknown**) = nullptr;

  // The system's functions (uiautomationcore.dll stays loaded for good).
  static UiaCalls system();
};

}  // namespace fuli
