// SPDX-License-Identifier: GPL-3.0-or-later
#include "uia_values.h"

#include <cwchar>

namespace fuli {

// The length is given explicitly, so embedded null characters are kept; the caller owns the BSTR
// and frees it with SysFreeString.
BSTR bstr_of(std::u16string_view text) {
  return SysAllocStringLen(reinterpret_cast<const wchar_t*>(text.data()), static_cast<UINT>(text.size()));
}

// A null pointer gives an empty view; otherwise the view points into the caller's buffer and is
// valid only while that buffer lives.
std::u16string_view text_of(const wchar_t* text) {
  if (!text) return {};
  return {reinterpret_cast<const char16_t*>(text), std::wcslen(text)};
}

VARIANT bool_variant(bool value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  // VARIANT_TRUE has all bits set, not 1, which is the value clients test for.
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

VARIANT int_variant(int value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

VARIANT text_variant(std::u16string_view text) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  // The variant owns this BSTR; VariantClear frees it.
  v.bstrVal = bstr_of(text);
  return v;
}

SAFEARRAY* unknown_array(const std::vector<IUnknown*>& objects) {
  // With zero objects this is an empty vector of length zero, not null.
  SAFEARRAY* array = SafeArrayCreateVector(VT_UNKNOWN, 0, static_cast<ULONG>(objects.size()));
  if (!array) return nullptr;
  for (LONG i = 0; i < LONG(objects.size()); ++i) SafeArrayPutElement(array, &i, objects[std::size_t(i)]);
  return array;
}

SAFEARRAY* double_array(const std::vector<double>& numbers) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(numbers.size()));
  if (!array) return nullptr;
  for (LONG i = 0; i < LONG(numbers.size()); ++i) {
    // The copy gives SafeArrayPutElement a non-const pointer without casting const away from the
    // vector's element.
    double number = numbers[std::size_t(i)];
    SafeArrayPutElement(array, &i, &number);
  }
  return array;
}

}  // namespace fuli
