// SPDX-License-Identifier: GPL-3.0-or-later
#include "pane_provider.h"

#include <cmath>

#include "fuli/text/line_breaks.h"

#include "edit_control_text.h"
#include "pane_text_range.h"
#include "pane_text_units.h"

namespace fuli {

using text::Position;

// Once the pane is gone, host_ is null and the pane counts as not focused.
bool PaneProvider::has_focus() const { return host_ && host_->has_focus(); }

// Follows the enabled state of the host's window, and reads as disabled once the pane is gone.
bool PaneProvider::is_enabled() const { return host_ && IsWindowEnabled(host_->handle()); }

// Dereferences host_ without a check, so callers must test host_ first, as get_Value does. It
// covers positions 0 through size, which is the whole document.
BSTR PaneProvider::value() const {
  const text::Document& document = host_->editor().document();
  return edit_control_text(document, 0, document.size());
}

// IUnknown gets the IRawElementProviderSimple pointer, so the object has one identity for every
// caller. ITextProvider and ITextProvider2 share one pointer, because the second extends the
// first. This keeps answering after disconnect, so clients can still release what they hold.
HRESULT PaneProvider::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == uia::kIID_IRawElementProviderSimple)
    *object = static_cast<IRawElementProviderSimple*>(this);
  else if (iid == uia::kIID_ITextProvider || iid == uia::kIID_ITextProvider2)
    *object = static_cast<uia::ITextProvider2*>(this);
  else if (iid == uia::kIID_IValueProvider)
    *object = static_cast<uia::IValueProvider*>(this);
  else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // COM's rule: an interface handed out through QueryInterface carries a reference for the caller.
  AddRef();
  return S_OK;
}

// The destructor is private, so this is the only way an instance ends. The object is deleted when
// the last reference goes, whether or not the pane still exists.
ULONG PaneProvider::Release() {
  const ULONG left = references_.release();
  if (left == 0) delete this;
  return left;
}

// The options are written even for a pane that is gone, though the call then reports the element
// as unavailable.
HRESULT PaneProvider::get_ProviderOptions(ProviderOptions* options) {
  if (!options) return E_POINTER;
  *options = ProviderOptions_ServerSideProvider;
  return host_ ? S_OK : uia::kElementNotAvailable;
}

// A pattern not listed here returns S_OK with a null result, which UI Automation reads as "not
// supported".
HRESULT PaneProvider::GetPatternProvider(PATTERNID pattern, IUnknown** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!host_) return uia::kElementNotAvailable;
  // One ITextProvider2 pointer serves both the text pattern and its version 2 methods.
  if (pattern == uia::kTextPattern) {
    *result = static_cast<uia::ITextProvider2*>(this);
    AddRef();
  } else if (pattern == uia::kValuePattern) {
    *result = static_cast<uia::IValueProvider*>(this);
    AddRef();
  } else if (pattern == uia::kLegacyIAccessiblePattern) {
    *result = new PaneLegacyAccessible(*this);
  }
  return S_OK;
}

HRESULT PaneProvider::GetPropertyValue(PROPERTYID property, VARIANT* result) {
  if (!result) return E_POINTER;
  // The VARIANT is cleared before any early return, so the caller gets VT_EMPTY on failure and for
  // every unlisted property.
  VariantInit(result);
  if (!host_) return uia::kElementNotAvailable;
  switch (property) {
    case uia::kControlTypeProperty: *result = int_variant(uia::kEditControlType); break;
    case uia::kNameProperty: *result = text_variant(kPaneName); break;
    case uia::kAutomationIdProperty: *result = text_variant(kPaneAutomationId); break;
    case uia::kIsKeyboardFocusableProperty: *result = bool_variant(true); break;
    case uia::kHasKeyboardFocusProperty: *result = bool_variant(has_focus()); break;
    case uia::kIsEnabledProperty: *result = bool_variant(is_enabled()); break;
    case uia::kIsPasswordProperty: *result = bool_variant(false); break;
    default: break;  // the host window's provider answers the rest
  }
  return S_OK;
}

HRESULT PaneProvider::get_HostRawElementProvider(IRawElementProviderSimple** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!host_) return uia::kElementNotAvailable;
  // Without the host lookup in calls_, this answers S_OK with a null host provider instead of
  // failing.
  if (!calls_.host_provider_from_hwnd) return S_OK;
  return calls_.host_provider_from_hwnd(host_->handle(), result);
}

// The range spans selection_start to selection_end, so an empty selection gives an empty range at
// the caret.
HRESULT PaneProvider::GetSelection(SAFEARRAY** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!host_) return uia::kElementNotAvailable;
  // With no selection, the caret's place: screen readers follow it so.
  const text::Editor& editor = host_->editor();
  uia::ITextRangeProvider* range = PaneTextRange::create(*this, editor.selection_start(), editor.selection_end());
  *result = unknown_array({range});
  // Drops the reference that create gave this function once the range is in the array. A null
  // array means the array could not be made and is reported as out of memory.
  range->Release();
  return *result ? S_OK : E_OUTOFMEMORY;
}

HRESULT PaneProvider::GetVisibleRanges(SAFEARRAY** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!host_) return uia::kElementNotAvailable;
  RECT client{};
  GetClientRect(host_->handle(), &client);
  // RECT's right and bottom edges are exclusive, so the last pixel inside is one less. For
  // example, a client area of 0,0,400,300 gives the corners (0,0) and (399,299) before they are
  // mapped to the screen.
  POINT corners[2] = {{client.left, client.top}, {client.right - 1, client.bottom - 1}};
  // A null target window maps the two corners to screen coordinates, which are what position_at is
  // given here.
  MapWindowPoints(host_->handle(), nullptr, corners, 2);
  // Whole rows, from the one at the top left to the one at the bottom right.
  const PaneUnits rows(host_->editor(), PaneUnit::Line);
  const Position first = rows.start_of(host_->position_at(corners[0]));
  // Takes the end of the row under the bottom-right corner, so a row that is only partly visible
  // is included whole.
  const Position last = rows.unit_at(host_->position_at(corners[1])).end;
  uia::ITextRangeProvider* range = PaneTextRange::create(*this, first, last);
  *result = unknown_array({range});
  range->Release();
  return *result ? S_OK : E_OUTOFMEMORY;
}

// Every child argument is rejected, whatever it is.
HRESULT PaneProvider::RangeFromChild(IRawElementProviderSimple*, uia::ITextRangeProvider** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  // The pane's text has no embedded elements.
  return host_ ? E_INVALIDARG : uia::kElementNotAvailable;
}

HRESULT PaneProvider::RangeFromPoint(uia::UiaPoint point, uia::ITextRangeProvider** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!host_) return uia::kElementNotAvailable;
  // UI Automation gives screen points as doubles. They are rounded to the nearest pixel, with
  // halves rounded away from zero, so 10.5 becomes 11.
  const Position at = host_->position_at(POINT{LONG(std::lround(point.x)), LONG(std::lround(point.y))});
  *result = PaneTextRange::create(*this, at, at);
  return S_OK;
}

HRESULT PaneProvider::get_DocumentRange(uia::ITextRangeProvider** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!host_) return uia::kElementNotAvailable;
  *result = PaneTextRange::create(*this, 0, host_->editor().document().size());
  return S_OK;
}

// The pane has exactly one selection, which is also why AddToSelection fails.
HRESULT PaneProvider::get_SupportedTextSelection(uia::SupportedTextSelection* result) {
  if (!result) return E_POINTER;
  *result = uia::SupportedTextSelection_Single;
  return host_ ? S_OK : uia::kElementNotAvailable;
}

HRESULT PaneProvider::RangeFromAnnotation(IRawElementProviderSimple*, uia::ITextRangeProvider** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  // The pane's text carries no annotations.
  return host_ ? E_INVALIDARG : uia::kElementNotAvailable;
}

// Both outputs are reset before the host check, so a pane that is gone still leaves them defined.
HRESULT PaneProvider::GetCaretRange(BOOL* is_active, uia::ITextRangeProvider** result) {
  if (!is_active || !result) return E_POINTER;
  *is_active = FALSE;
  *result = nullptr;
  if (!host_) return uia::kElementNotAvailable;
  // The caret is where the user types only while the pane has the focus.
  *is_active = has_focus();
  const text::Position caret = host_->editor().caret();
  *result = PaneTextRange::create(*this, caret, caret);
  return S_OK;
}

// The host check comes before the argument check, so a pane that is gone reports that even for a
// null value.
HRESULT PaneProvider::SetValue(LPCWSTR value) {
  if (!host_) return uia::kElementNotAvailable;
  if (!value) return E_INVALIDARG;
  // Replaces the entire text through the host's user-edit path. The new text goes through
  // with_plain_breaks first, the same conversion FindText applies to its needle.
  host_->replace_as_user(0, host_->editor().document().size(), text::with_plain_breaks(std::u16string(text_of(value))));
  return S_OK;
}

HRESULT PaneProvider::get_Value(BSTR* result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!host_) return uia::kElementNotAvailable;
  *result = value();
  return *result ? S_OK : E_OUTOFMEMORY;
}

// Not read-only, because SetValue can replace the text.
HRESULT PaneProvider::get_IsReadOnly(BOOL* result) {
  if (!result) return E_POINTER;
  *result = FALSE;
  return host_ ? S_OK : uia::kElementNotAvailable;
}

// Answers only for ILegacyIAccessibleProvider, through query_one_interface.
HRESULT PaneLegacyAccessible::QueryInterface(REFIID iid, void** object) {
  return query_one_interface(static_cast<uia::ILegacyIAccessibleProvider*>(this), iid, object,
                             {&uia::kIID_ILegacyIAccessibleProvider});
}

// The destructor gives back the provider reference taken in the constructor.
ULONG PaneLegacyAccessible::Release() {
  const ULONG left = references_.release();
  if (left == 0) delete this;
  return left;
}

// Success leaves a null BSTR, which stands for empty text. The getters that have nothing to say
// share this so that they fail alike once the pane is gone.
HRESULT PaneLegacyAccessible::no_text(BSTR* result) const {
  if (!result) return E_POINTER;
  *result = nullptr;
  return provider_.host() ? S_OK : uia::kElementNotAvailable;
}

// Only SELFLAG_TAKEFOCUS has any effect. The pane has no children, so the selection flags change
// nothing.
HRESULT PaneLegacyAccessible::Select(long flags) {
  PaneAutomationHost* host = provider_.host();
  if (!host) return uia::kElementNotAvailable;
  if (flags & SELFLAG_TAKEFOCUS) SetFocus(host->handle());
  return S_OK;
}

// An edit control has no default action.
HRESULT PaneLegacyAccessible::DoDefaultAction() {
  // DISP_E_MEMBERNOTFOUND is what Active Accessibility returns for a missing default action.
  return provider_.host() ? DISP_E_MEMBERNOTFOUND : uia::kElementNotAvailable;
}

// Forwarded, so it has the same checks and the same whole-text replacement as the provider's
// SetValue.
HRESULT PaneLegacyAccessible::SetValue(LPCWSTR value) { return provider_.SetValue(value); }

HRESULT PaneLegacyAccessible::GetIAccessible(IAccessible** result) {
  if (!result) return E_POINTER;
  // None of its own: Windows makes one from this pattern.
  *result = nullptr;
  return provider_.host() ? S_OK : uia::kElementNotAvailable;
}

// CHILDID_SELF marks the element itself rather than a child of it.
HRESULT PaneLegacyAccessible::get_ChildId(int* result) {
  if (!result) return E_POINTER;
  *result = CHILDID_SELF;
  return provider_.host() ? S_OK : uia::kElementNotAvailable;
}

HRESULT PaneLegacyAccessible::get_Name(BSTR* result) {
  const HRESULT status = no_text(result);
  // The name is written only after no_text has succeeded, so a pane that is gone leaves the output
  // null.
  if (status == S_OK) *result = bstr_of(kPaneName);
  return status;
}

HRESULT PaneLegacyAccessible::get_Value(BSTR* result) { return provider_.get_Value(result); }

HRESULT PaneLegacyAccessible::get_Description(BSTR* result) { return no_text(result); }

// Text role, in line with the edit control type given in GetPropertyValue.
HRESULT PaneLegacyAccessible::get_Role(DWORD* result) {
  if (!result) return E_POINTER;
  *result = ROLE_SYSTEM_TEXT;
  return provider_.host() ? S_OK : uia::kElementNotAvailable;
}

HRESULT PaneLegacyAccessible::get_State(DWORD* result) {
  if (!result) return E_POINTER;
  *result = STATE_SYSTEM_FOCUSABLE;
  // These flags are built even for a pane that is gone. The state then reads as unfocused and
  // unavailable, but the call reports failure.
  if (provider_.has_focus()) *result |= STATE_SYSTEM_FOCUSED;
  if (!provider_.is_enabled()) *result |= STATE_SYSTEM_UNAVAILABLE;
  return provider_.host() ? S_OK : uia::kElementNotAvailable;
}

HRESULT PaneLegacyAccessible::get_Help(BSTR* result) { return no_text(result); }

HRESULT PaneLegacyAccessible::get_KeyboardShortcut(BSTR* result) { return no_text(result); }

// This asks for selected children, not selected text, so the array is always empty.
HRESULT PaneLegacyAccessible::GetSelection(SAFEARRAY** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!provider_.host()) return uia::kElementNotAvailable;
  // Selected children, of which the pane has none.
  *result = unknown_array({});
  return *result ? S_OK : E_OUTOFMEMORY;
}

// Returns null, in keeping with DoDefaultAction having no action to perform.
HRESULT PaneLegacyAccessible::get_DefaultAction(BSTR* result) { return no_text(result); }

}  // namespace fuli
