// SPDX-License-Identifier: GPL-3.0-or-later
// The results pane's UI Automation element: an edit control with the text
// and value patterns, served in the pane's own process. It reads and edits
// the pane through its host until the pane goes; from then on every call
// fails with UIA_E_ELEMENTNOTAVAILABLE.
#pragma once

#include <windows.h>

#include "pane_automation_host.h"
#include "uia_calls.h"
#include "uia_interfaces.h"
#include "uia_values.h"

namespace fuli {

// The pane's names for screen readers and for automation, as on Linux.
inline constexpr std::u16string_view kPaneName = u"模拟结果";
inline constexpr std::u16string_view kPaneAutomationId = u"Memo1";

class PaneProvider final : public IRawElementProviderSimple, public uia::ITextProvider2, public uia::IValueProvider {
 public:
  PaneProvider(PaneAutomationHost& host, const UiaCalls& calls) : host_(&host), calls_(calls) {}

  // Null once the pane is gone.
  PaneAutomationHost* host() const { return host_; }
  void disconnect() { host_ = nullptr; }
  const UiaCalls& calls() const { return calls_; }
  bool has_focus() const;
  bool is_enabled() const;
  // The whole text as an edit control gives it.
  BSTR value() const;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return references_.add(); }
  ULONG STDMETHODCALLTYPE Release() override;

  // IRawElementProviderSimple
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override;
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** result) override;
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* result) override;
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** result) override;

  // ITextProvider
  HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** result) override;
  HRESULT STDMETHODCALLTYPE GetVisibleRanges(SAFEARRAY** result) override;
  HRESULT STDMETHODCALLTYPE RangeFromChild(IRawElementProviderSimple* child,
                                           uia::ITextRangeProvider** result) override;
  HRESULT STDMETHODCALLTYPE RangeFromPoint(uia::UiaPoint point, uia::ITextRangeProvider** result) override;
  HRESULT STDMETHODCALLTYPE get_DocumentRange(uia::ITextRangeProvider** result) override;
  HRESULT STDMETHODCALLTYPE get_SupportedTextSelection(uia::SupportedTextSelection* result) override;

  // ITextProvider2
  HRESULT STDMETHODCALLTYPE RangeFromAnnotation(IRawElementProviderSimple* annotation,
                                                uia::ITextRangeProvider** result) override;
  HRESULT STDMETHODCALLTYPE GetCaretRange(BOOL* is_active, uia::ITextRangeProvider** result) override;

  // IValueProvider
  HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) override;
  HRESULT STDMETHODCALLTYPE get_Value(BSTR* result) override;
  HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* result) override;

 private:
  ~PaneProvider() = default;

  PaneAutomationHost* host_;
  UiaCalls calls_;
  ReferenceCount references_;
};

// The same element for clients of Microsoft Active Accessibility, which
// Windows serves from this pattern: name, role (text) and value.
class PaneLegacyAccessible final : public uia::ILegacyIAccessibleProvider {
 public:
  explicit PaneLegacyAccessible(PaneProvider& provider) : provider_(provider) { provider_.AddRef(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return references_.add(); }
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE Select(long flags) override;
  HRESULT STDMETHODCALLTYPE DoDefaultAction() override;
  HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) override;
  HRESULT STDMETHODCALLTYPE GetIAccessible(IAccessible** result) override;
  HRESULT STDMETHODCALLTYPE get_ChildId(int* result) override;
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* result) override;
  HRESULT STDMETHODCALLTYPE get_Value(BSTR* result) override;
  HRESULT STDMETHODCALLTYPE get_Description(BSTR* result) override;
  HRESULT STDMETHODCALLTYPE get_Role(DWORD* result) override;
  HRESULT STDMETHODCALLTYPE get_State(DWORD* result) override;
  HRESULT STDMETHODCALLTYPE get_Help(BSTR* result) override;
  HRESULT STDMETHODCALLTYPE get_KeyboardShortcut(BSTR* result) override;
  HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** result) override;
  HRESULT STDMETHODCALLTYPE get_DefaultAction(BSTR* result) override;

 private:
  ~PaneLegacyAccessible() { provider_.Release(); }
  // An empty text, or the failure of a pane that is gone.
  HRESULT no_text(BSTR* result) const;

  PaneProvider& provider_;
  ReferenceCount references_;
};

}  // namespace fuli
