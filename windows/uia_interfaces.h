// SPDX-License-Identifier: GPL-3.0-or-later
// The UI Automation provider interfaces and identifiers that MinGW-w64's
// headers lack, in the layout of Windows' UIAutomationCore.idl: the vtable
// order below is what clients call through, so it must not change.
#pragma once

#include <windows.h>
#include <oleacc.h>
#include <uiautomationcore.h>

namespace fuli::uia {

// The underlying type is int, so each value crosses a vtable call in the 4-byte size of the IDL's
// enums; these numbers are what clients send, so they must not change.
enum TextUnit : int {
  TextUnit_Character = 0,
  TextUnit_Format = 1,
  TextUnit_Word = 2,
  TextUnit_Line = 3,
  TextUnit_Paragraph = 4,
  TextUnit_Page = 5,
  TextUnit_Document = 6,
};

// Passed by value to CompareEndpoints and to the MoveEndpoint methods below, so these two values
// must match the ones clients use.
enum TextPatternRangeEndpoint : int {
  TextPatternRangeEndpoint_Start = 0,
  TextPatternRangeEndpoint_End = 1,
};

// Given back through get_SupportedTextSelection; only no selection and a single selection are
// declared.
enum SupportedTextSelection : int {
  SupportedTextSelection_None = 0,
  SupportedTextSelection_Single = 1,
};

// Passed by value to RangeFromPoint, so the two doubles must keep this order, and no member may be
// added.
struct UiaPoint {
  double x;
  double y;
};

// Pattern, property, control type, attribute and event identifiers, compared against the int a
// client passes when it asks for a pattern or property, or passed on when an event is raised.
inline constexpr int kTextPattern = 10014;
inline constexpr int kValuePattern = 10002;
inline constexpr int kLegacyIAccessiblePattern = 10018;

inline constexpr int kControlTypeProperty = 30003;
inline constexpr int kNameProperty = 30005;
inline constexpr int kHasKeyboardFocusProperty = 30008;
inline constexpr int kIsKeyboardFocusableProperty = 30009;
inline constexpr int kIsEnabledProperty = 30010;
inline constexpr int kAutomationIdProperty = 30011;
inline constexpr int kIsPasswordProperty = 30019;

inline constexpr int kEditControlType = 50004;
inline constexpr int kIsReadOnlyAttribute = 40015;

inline constexpr int kTextSelectionChangedEvent = 20014;
inline constexpr int kTextChangedEvent = 20015;

// Both literals lie above int's range, so the cast is needed to store them in a signed HRESULT;
// both have the failure bit set.
inline constexpr HRESULT kElementNotAvailable = static_cast<HRESULT>(0x80040201);
inline constexpr HRESULT kInvalidOperation = static_cast<HRESULT>(0x80131509);
// Typed LPARAM so that it can be compared with a window message's lParam, or passed as one,
// without a cast.
inline constexpr LPARAM kRootObjectId = -25;

// The slots follow IUnknown's three in the order declared; inserting, removing or reordering a
// method makes a client call the wrong one.
struct ITextRangeProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Clone(ITextRangeProvider** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE Compare(ITextRangeProvider* range, BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE CompareEndpoints(TextPatternRangeEndpoint endpoint, ITextRangeProvider* target,
                                                     TextPatternRangeEndpoint target_endpoint, int* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(TextUnit unit) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindAttribute(int attribute, VARIANT value, BOOL backward,
                                                  ITextRangeProvider** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindText(BSTR text, BOOL backward, BOOL ignore_case,
                                             ITextRangeProvider** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAttributeValue(int attribute, VARIANT* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetEnclosingElement(IRawElementProviderSimple** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetText(int max_length, BSTR* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE Move(TextUnit unit, int count, int* moved) = 0;
  virtual HRESULT STDMETHODCALLTYPE MoveEndpointByUnit(TextPatternRangeEndpoint endpoint, TextUnit unit, int count,
                                                       int* moved) = 0;
  virtual HRESULT STDMETHODCALLTYPE MoveEndpointByRange(TextPatternRangeEndpoint endpoint, ITextRangeProvider* target,
                                                        TextPatternRangeEndpoint target_endpoint) = 0;
  virtual HRESULT STDMETHODCALLTYPE Select() = 0;
  virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE ScrollIntoView(BOOL align_to_top) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetChildren(SAFEARRAY** result) = 0;
};

// Its six methods take the slots after IUnknown's three, in this order.
struct ITextProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVisibleRanges(SAFEARRAY** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE RangeFromChild(IRawElementProviderSimple* child, ITextRangeProvider** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE RangeFromPoint(UiaPoint point, ITextRangeProvider** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DocumentRange(ITextRangeProvider** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SupportedTextSelection(SupportedTextSelection* result) = 0;
};

// The caret apart from the selection, for screen readers that follow it.
struct ITextProvider2 : ITextProvider {
  // These two take the slots after ITextProvider's six, so a pointer to this interface also serves
  // callers that expect ITextProvider.
  virtual HRESULT STDMETHODCALLTYPE RangeFromAnnotation(IRawElementProviderSimple* annotation,
                                                        ITextRangeProvider** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCaretRange(BOOL* is_active, ITextRangeProvider** result) = 0;
};

// As with the other BSTR outputs here, the caller owns the string get_Value hands back.
struct IValueProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* result) = 0;
};

// Fourteen methods follow IUnknown's three; long is 32 bits on Windows, the width Select's flags
// have.
struct ILegacyIAccessibleProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Select(long flags) = 0;
  virtual HRESULT STDMETHODCALLTYPE DoDefaultAction() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetIAccessible(IAccessible** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ChildId(int* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Description(BSTR* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Role(DWORD* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_State(DWORD* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Help(BSTR* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_KeyboardShortcut(BSTR* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DefaultAction(BSTR* result) = 0;
};

// query_one_interface compares a requested identifier with these; one that differs in any byte
// makes QueryInterface answer E_NOINTERFACE for that interface.
inline constexpr GUID kIID_ITextRangeProvider = {
    0x5347ad7b, 0xc355, 0x46f8, {0xaf, 0xf5, 0x90, 0x90, 0x33, 0x58, 0x2f, 0x63}};
inline constexpr GUID kIID_ITextProvider = {
    0x3589c92c, 0x63f3, 0x4367, {0x99, 0xbb, 0xad, 0xa6, 0x53, 0xb7, 0x7c, 0xf2}};
inline constexpr GUID kIID_ITextProvider2 = {
    0x0dc5e6ed, 0x3e16, 0x4bf1, {0x8f, 0x9a, 0xa9, 0x79, 0x87, 0x8b, 0xc1, 0x95}};
inline constexpr GUID kIID_IValueProvider = {
    0xc7935180, 0x6fb3, 0x4201, {0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb, 0xf6, 0x4a}};
inline constexpr GUID kIID_ILegacyIAccessibleProvider = {
    0xe44c3566, 0x915d, 0x4070, {0x99, 0xc6, 0x04, 0x7b, 0xff, 0x5a, 0x08, 0xf5}};
// Made constexpr like the others, so that its address can be listed among the iids passed to
// query_one_interface.
inline constexpr GUID kIID_IRawElementProviderSimple = {
    0xd6dd68d1, 0x86fd, 0x4332, {0x86, 0x66, 0x9a, 0xbe, 0xde, 0xa2, 0xd2, 0x4c}};

}  // namespace fuli::uia
