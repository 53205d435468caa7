// SPDX-License-Identifier: GPL-3.0-or-later
#include "uia_calls.h"

namespace fuli {
namespace {

// A library that failed to load, or a name it lacks, leaves the pointer null.
template <typename Function>
void look_up(HMODULE library, const char* name, Function*& function) {
  // GetProcAddress's pointer passes through void* to reach the exact function type of the field it
  // fills.
  function = library ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
}

}  // namespace

UiaCalls UiaCalls::system() {
  // The lookup runs once, on the first call; every later call returns this same set of pointers.
  static const UiaCalls calls = [] {
    UiaCalls found;
    // If loading fails, library is null and look_up leaves all six pointers null.
    const HMODULE library = LoadLibraryW(L"uiautomationcore.dll");
    look_up(library, "UiaHostProviderFromHwnd", found.host_provider_from_hwnd);
    look_up(library, "UiaReturnRawElementProvider", found.return_raw_element_provider);
    look_up(library, "UiaRaiseAutomationEvent", found.raise_automation_event);
    look_up(library, "UiaClientsAreListening", found.clients_are_listening);
    look_up(library, "UiaDisconnectProvider", found.disconnect_provider);
    look_up(library, "UiaGetReservedNotSupportedValue", found.get_reserved_not_supported_value);
    return found;
  }();
  return calls;
}

}  // namespace fuli
