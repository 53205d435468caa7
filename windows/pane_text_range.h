// SPDX-License-Identifier: GPL-3.0-or-later
// A range of the results pane's text for UI Automation. Its endpoints are
// positions in the text, kept across edits as an edit control keeps them
// and clamped to the text at every call.
#pragma once

#include <windows.h>

#include "fuli/text/position.h"
#include "pane_provider.h"
#include "pane_text_units.h"

namespace fuli {

class PaneTextRange final : public uia::ITextRangeProvider {
 public:
  // A new range with one reference, for the caller.
  static uia::ITextRangeProvider* create(PaneProvider& provider, text::Position start, text::Position end);

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return references_.add(); }
  ULONG STDMETHODCALLTYPE Release() override;

  // ITextRangeProvider
  HRESULT STDMETHODCALLTYPE Clone(uia::ITextRangeProvider** result) override;
  HRESULT STDMETHODCALLTYPE Compare(uia::ITextRangeProvider* range, BOOL* result) override;
  HRESULT STDMETHODCALLTYPE CompareEndpoints(uia::TextPatternRangeEndpoint endpoint,
                                             uia::ITextRangeProvider* target,
                                             uia::TextPatternRangeEndpoint target_endpoint, int* result) override;
  HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(uia::TextUnit unit) override;
  HRESULT STDMETHODCALLTYPE FindAttribute(int attribute, VARIANT value, BOOL backward,
                                          uia::ITextRangeProvider** result) override;
  HRESULT STDMETHODCALLTYPE FindText(BSTR text, BOOL backward, BOOL ignore_case,
                                     uia::ITextRangeProvider** result) override;
  HRESULT STDMETHODCALLTYPE GetAttributeValue(int attribute, VARIANT* result) override;
  HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY** result) override;
  HRESULT STDMETHODCALLTYPE GetEnclosingElement(IRawElementProviderSimple** result) override;
  HRESULT STDMETHODCALLTYPE GetText(int max_length, BSTR* result) override;
  HRESULT STDMETHODCALLTYPE Move(uia::TextUnit unit, int count, int* moved) override;
  HRESULT STDMETHODCALLTYPE MoveEndpointByUnit(uia::TextPatternRangeEndpoint endpoint, uia::TextUnit unit, int count,
                                               int* moved) override;
  HRESULT STDMETHODCALLTYPE MoveEndpointByRange(uia::TextPatternRangeEndpoint endpoint,
                                                uia::ITextRangeProvider* target,
                                                uia::TextPatternRangeEndpoint target_endpoint) override;
  HRESULT STDMETHODCALLTYPE Select() override;
  HRESULT STDMETHODCALLTYPE AddToSelection() override;
  HRESULT STDMETHODCALLTYPE RemoveFromSelection() override;
  HRESULT STDMETHODCALLTYPE ScrollIntoView(BOOL align_to_top) override;
  HRESULT STDMETHODCALLTYPE GetChildren(SAFEARRAY** result) override;

 private:
  PaneTextRange(PaneProvider& provider, text::Position start, text::Position end);
  ~PaneTextRange() { provider_.Release(); }

  // The pane's host with both endpoints clamped to its text; null when the
  // pane is gone.
  PaneAutomationHost* clamped_host();
  // The range of this pane behind a client's range; null for any other.
  PaneTextRange* same_pane_range(uia::ITextRangeProvider* range) const;
  text::Position& endpoint(uia::TextPatternRangeEndpoint which) {
    return which == uia::TextPatternRangeEndpoint_Start ? start_ : end_;
  }
  // Moves one endpoint `count` stops of `units`; how many it moved.
  int move_endpoint(text::Position& at, const PaneUnits& units, int count) const;
  // The first (or last) match of `needle` in the range, or -1.
  text::Position find(std::u16string_view needle, bool backward, bool ignore_case) const;

  PaneProvider& provider_;
  text::Position start_;
  text::Position end_;
  ReferenceCount references_;
};

}  // namespace fuli
