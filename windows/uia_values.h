// SPDX-License-Identifier: GPL-3.0-or-later
// The COM values UI Automation passes: BSTRs, VARIANTs and SAFEARRAYs, and
// the reference count every provider object keeps.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <atomic>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace fuli {

// The count starts at one: the creator holds the first reference.
class ReferenceCount {
 public:
  ULONG add() { return ++count_; }
  ULONG release() { return --count_; }

 private:
  std::atomic<ULONG> count_{1};
};

// QueryInterface of an object that serves one interface: `self` for IUnknown
// and for each of `iids`.
template <typename Interface>
HRESULT query_one_interface(Interface* self, REFIID iid, void** object, std::initializer_list<const GUID*> iids) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown) {
    bool known = false;
    for (const GUID* served : iids) known = known || iid == *served;
    if (!known) return E_NOINTERFACE;
  }
  *object = self;
  self->AddRef();
  return S_OK;
}

BSTR bstr_of(std::u16string_view text);
std::u16string_view text_of(const wchar_t* text);

VARIANT bool_variant(bool value);
VARIANT int_variant(int value);
VARIANT text_variant(std::u16string_view text);

// A SAFEARRAY of the objects (each taking a reference of its own), or of
// the numbers.
SAFEARRAY* unknown_array(const std::vector<IUnknown*>& objects);
SAFEARRAY* double_array(const std::vector<double>& numbers);

}  // namespace fuli
