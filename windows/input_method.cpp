// SPDX-License-Identifier: GPL-3.0-or-later
#include "input_method.h"

#include <cstdio>
#include <vector>

namespace fuli {
namespace {

// The "Layout Text" the system keeps for a keyboard layout.
bool layout_has_name(HKL layout, std::wstring_view name) {
  wchar_t key[96];
  // The key is the layout handle's low 32 bits as eight upper-case hex digits; low bits 0x1234ABCD
  // name the key ending in 1234ABCD.
  std::swprintf(key, 96, L"SYSTEM\\CurrentControlSet\\Control\\Keyboard Layouts\\%08X",
                static_cast<unsigned>(reinterpret_cast<UINT_PTR>(layout) & 0xFFFFFFFFu));
  wchar_t text[256] = {};
  // RegGetValueW takes the buffer's size in bytes. A missing key, a missing value, or a name too
  // long for 256 units all count as no match.
  DWORD size = sizeof text;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, key, L"Layout Text", RRF_RT_REG_SZ, nullptr, text, &size) !=
      ERROR_SUCCESS)
    return false;
  // The whole name is compared, ignoring case; a prefix does not match.
  return CompareStringOrdinal(text, -1, name.data(), static_cast<int>(name.size()), TRUE) == CSTR_EQUAL;
}

HKL installed_layout_named(std::wstring_view name) {
  // The first call, with no buffer, only counts the layouts. The first layout in list order whose
  // name matches wins.
  const int count = GetKeyboardLayoutList(0, nullptr);
  if (count <= 0) return nullptr;
  std::vector<HKL> layouts(static_cast<std::size_t>(count));
  GetKeyboardLayoutList(count, layouts.data());
  for (HKL layout : layouts)
    if (layout_has_name(layout, name)) return layout;
  return nullptr;
}

}  // namespace

InputMethod::InputMethod(std::wstring_view name)
    : preferred_(installed_layout_named(name)), start_layout_(GetKeyboardLayout(0)) {
  // Nothing to switch when the preferred one is the layout of the start.
  if (preferred_ == start_layout_) preferred_ = nullptr;
}

void InputMethod::focus_in() const {
  // Both switches do nothing when no installed layout had the name or it was already the start
  // layout.
  if (preferred_ != nullptr) ActivateKeyboardLayout(preferred_, 0);
}

void InputMethod::focus_out() const {
  if (preferred_ != nullptr) ActivateKeyboardLayout(start_layout_, 0);
}

}  // namespace fuli
