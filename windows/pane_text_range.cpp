// SPDX-License-Identifier: GPL-3.0-or-later
#include "pane_text_range.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "fuli/text/line_breaks.h"

#include "edit_control_text.h"

namespace fuli {
namespace {

using text::Position;

// Asked for by the provider itself only: the object behind a range a
// client hands back.
constexpr GUID kIID_PaneTextRange = {0x6b1f3a52, 0x0c7e, 0x4d2a, {0x9e, 0x41, 0x3f, 0x58, 0xa7, 0x1c, 0xd2, 0x90}};

// UI Automation's units as the pane's: a unit the pane has no stops of is
// the next larger one, as UI Automation prescribes (Format is Word, Page is
// the whole text).
std::optional<PaneUnit> pane_unit_of(uia::TextUnit unit) {
  // Units are mapped through a switch, with Format folded into Word and Page into Document.
  switch (unit) {
    case uia::TextUnit_Character: return PaneUnit::Character;
    case uia::TextUnit_Format:
    case uia::TextUnit_Word: return PaneUnit::Word;
    case uia::TextUnit_Line: return PaneUnit::Line;
    case uia::TextUnit_Paragraph: return PaneUnit::Paragraph;
    case uia::TextUnit_Page:
    case uia::TextUnit_Document: return PaneUnit::Document;
  }
  // A value outside the enumeration lands here. Every caller turns the null result into
  // E_INVALIDARG.
  return std::nullopt;
}

// This check is needed because endpoint() treats any value other than Start as End. Without it, an
// invalid endpoint would silently act as the end.
bool is_endpoint(uia::TextPatternRangeEndpoint endpoint) {
  return endpoint == uia::TextPatternRangeEndpoint_Start || endpoint == uia::TextPatternRangeEndpoint_End;
}

// The text in one letter case, unit by unit, as Windows folds it.
void fold_case(std::u16string& text) {
  // Converts in place over exactly text.size() code units, so the folded copy keeps the original's
  // length. This lets find use offsets into the folded piece as document positions.
  if (!text.empty()) CharUpperBuffW(reinterpret_cast<wchar_t*>(text.data()), static_cast<DWORD>(text.size()));
}

// FindText reads the range in pieces of this many code units (more for a
// longer needle), each overlapping the one before by the needle's length.
constexpr Position kFindPiece = 1 << 16;

}  // namespace

uia::ITextRangeProvider* PaneTextRange::create(PaneProvider& provider, Position start, Position end) {
  return new PaneTextRange(provider, start, end);
}

// Holds a reference on the provider for the range's whole life, so provider_ can never dangle
// while a range lives. The destructor gives that reference back.
PaneTextRange::PaneTextRange(PaneProvider& provider, Position start, Position end)
    : provider_(provider), start_(start), end_(end) {
  provider_.AddRef();
}

// Besides ITextRangeProvider, this answers the private IID, which is how same_pane_range gets back
// to the object.
HRESULT PaneTextRange::QueryInterface(REFIID iid, void** object) {
  return query_one_interface(static_cast<uia::ITextRangeProvider*>(this), iid, object,
                             {&uia::kIID_ITextRangeProvider, &kIID_PaneTextRange});
}

ULONG PaneTextRange::Release() {
  const ULONG left = references_.release();
  if (left == 0) delete this;
  return left;
}

PaneAutomationHost* PaneTextRange::clamped_host() {
  PaneAutomationHost* host = provider_.host();
  if (!host) return nullptr;
  const Position size = host->editor().document().size();
  start_ = std::clamp<Position>(start_, 0, size);
  end_ = std::clamp<Position>(end_, start_, size);
  return host;
}

// Rejects ranges that came from other providers by comparing provider addresses, so two ranges are
// only ever compared within one pane.
PaneTextRange* PaneTextRange::same_pane_range(uia::ITextRangeProvider* range) const {
  if (!range) return nullptr;
  void* object = nullptr;
  if (FAILED(range->QueryInterface(kIID_PaneTextRange, &object))) return nullptr;
  auto* found = static_cast<PaneTextRange*>(static_cast<uia::ITextRangeProvider*>(object));
  found->Release();  // `range` holds it for the call
  return &found->provider_ == &provider_ ? found : nullptr;
}

// The clone copies the endpoints after clamping, so it starts within the current text.
HRESULT PaneTextRange::Clone(uia::ITextRangeProvider** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!clamped_host()) return uia::kElementNotAvailable;
  *result = create(provider_, start_, end_);
  return S_OK;
}

HRESULT PaneTextRange::Compare(uia::ITextRangeProvider* range, BOOL* result) {
  if (!result) return E_POINTER;
  *result = FALSE;
  if (!clamped_host()) return uia::kElementNotAvailable;
  PaneTextRange* other = same_pane_range(range);
  if (!other) return E_INVALIDARG;
  // The other range is clamped as well, so both sides are compared against the same current text.
  other->clamped_host();
  *result = other->start_ == start_ && other->end_ == end_;
  return S_OK;
}

HRESULT PaneTextRange::CompareEndpoints(uia::TextPatternRangeEndpoint endpoint, uia::ITextRangeProvider* target,
                                        uia::TextPatternRangeEndpoint target_endpoint, int* result) {
  if (!result) return E_POINTER;
  *result = 0;
  if (!clamped_host()) return uia::kElementNotAvailable;
  PaneTextRange* other = same_pane_range(target);
  if (!other || !is_endpoint(endpoint) || !is_endpoint(target_endpoint)) return E_INVALIDARG;
  other->clamped_host();
  // A positive result means this endpoint lies after the target's. For example, a start of 10
  // against an end of 4 gives 6. The difference is clamped so it fits an int.
  const Position difference = this->endpoint(endpoint) - other->endpoint(target_endpoint);
  *result = int(std::clamp<Position>(difference, INT_MIN, INT_MAX));
  return S_OK;
}

HRESULT PaneTextRange::ExpandToEnclosingUnit(uia::TextUnit unit) {
  PaneAutomationHost* host = clamped_host();
  if (!host) return uia::kElementNotAvailable;
  const std::optional<PaneUnit> pane_unit = pane_unit_of(unit);
  if (!pane_unit) return E_INVALIDARG;
  // Only start_ decides the unit. Expanding 12..40 to Line gives the line that holds position 12,
  // whatever end_ was.
  const PaneUnits::Span span = PaneUnits(host->editor(), *pane_unit).unit_at(start_);
  start_ = span.start;
  end_ = span.end;
  return S_OK;
}

// Always returns a null range, which means no match was found.
HRESULT PaneTextRange::FindAttribute(int, VARIANT, BOOL, uia::ITextRangeProvider** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  // The pane's text has one format throughout: no attribute value changes.
  return clamped_host() ? S_OK : uia::kElementNotAvailable;
}

// Requires a live host, since provider_.host() is dereferenced without a check. Its callers clamp
// the endpoints first.
Position PaneTextRange::find(std::u16string_view needle, bool backward, bool ignore_case) const {
  const text::Document& document = provider_.host()->editor().document();
  const Position length = Position(needle.size());
  std::u16string wanted(needle);
  if (ignore_case) fold_case(wanted);
  // A needle longer than half a piece enlarges the piece to twice the needle's length, so each
  // piece still has room for a full match.
  const Position piece = std::max(kFindPiece, 2 * length);
  // Each piece starts where a match ending past the one before could start.
  Position from = backward ? std::max(start_, end_ - piece) : start_;
  // The loop condition never changes inside the loop. A range shorter than the needle skips the
  // loop and returns -1.
  while (end_ - start_ >= length) {
    const Position to = std::min(end_, from + piece);
    std::u16string read = document.copy(from, to - from);
    if (ignore_case) fold_case(read);
    const std::size_t found = backward ? read.rfind(wanted) : read.find(wanted);
    if (found != std::u16string::npos) return from + Position(found);
    if (backward ? from == start_ : to == end_) break;
    // Forward, the next piece starts length - 1 units before the last one ended. With a needle of
    // 3 in 0..150000, the pieces are [0,65536), [65534,131070) and [131068,150000). Backward, the
    // same 0..150000 range reads [84464,150000), then [18930,84466), then [0,65536).
    from = backward ? std::max(start_, from - piece + length - 1) : to - length + 1;
  }
  return -1;
}

HRESULT PaneTextRange::FindText(BSTR text, BOOL backward, BOOL ignore_case, uia::ITextRangeProvider** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!clamped_host()) return uia::kElementNotAvailable;
  // An empty needle, including one that is empty after conversion, is rejected. A needle that is
  // not found gives S_OK with a null result.
  const std::u16string needle = text::with_plain_breaks(std::u16string(text_of(text)));
  if (needle.empty()) return E_INVALIDARG;
  const Position found = find(needle, backward, ignore_case);
  if (found >= 0) *result = create(provider_, found, found + Position(needle.size()));
  return S_OK;
}

HRESULT PaneTextRange::GetAttributeValue(int attribute, VARIANT* result) {
  if (!result) return E_POINTER;
  VariantInit(result);
  if (!clamped_host()) return uia::kElementNotAvailable;
  // IsReadOnly is false, to match get_IsReadOnly on the provider.
  if (attribute == uia::kIsReadOnlyAttribute) {
    *result = bool_variant(false);
    return S_OK;
  }
  // No other attribute is kept: each answers UI Automation's "not supported".
  IUnknown* not_supported = nullptr;
  const auto get = provider_.calls().get_reserved_not_supported_value;
  // The VARIANT takes the reference returned by the getter. If the call is missing or fails, the
  // result stays VT_EMPTY.
  if (get && SUCCEEDED(get(&not_supported)) && not_supported) {
    result->vt = VT_UNKNOWN;
    result->punkVal = not_supported;
  }
  return S_OK;
}

HRESULT PaneTextRange::GetBoundingRectangles(SAFEARRAY** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  PaneAutomationHost* host = clamped_host();
  if (!host) return uia::kElementNotAvailable;
  // An empty range is the caret's place: one rectangle of no width.
  const std::vector<RECT> rects =
      start_ == end_ ? std::vector<RECT>{host->screen_rect_of(start_)} : host->screen_rects_of(start_, end_);
  std::vector<double> numbers;
  for (const RECT& r : rects) {
    // Each rectangle is flattened to left, top, width and height in screen pixels. For example,
    // {10,20,50,36} becomes 10, 20, 40, 16.
    numbers.insert(numbers.end(), {double(r.left), double(r.top), double(r.right - r.left),
                                   double(r.bottom - r.top)});
  }
  *result = double_array(numbers);
  return *result ? S_OK : E_OUTOFMEMORY;
}

HRESULT PaneTextRange::GetEnclosingElement(IRawElementProviderSimple** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!clamped_host()) return uia::kElementNotAvailable;
  *result = &provider_;
  provider_.AddRef();
  return S_OK;
}

HRESULT PaneTextRange::GetText(int max_length, BSTR* result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  PaneAutomationHost* host = clamped_host();
  if (!host) return uia::kElementNotAvailable;
  // A max_length of -1 is UI Automation's "no limit". Any value below -1 is invalid.
  if (max_length < -1) return E_INVALIDARG;
  *result = edit_control_text(host->editor().document(), start_, end_, max_length);
  return *result ? S_OK : E_OUTOFMEMORY;
}

// Moving forward stops when next() returns the same position, which happens at the end of the
// text. Moving backward counts below zero and stops at position 0. For example, a count of -3 with
// only two stops before the endpoint returns -2.
int PaneTextRange::move_endpoint(Position& at, const PaneUnits& units, int count) const {
  int moved = 0;
  for (; moved < count; ++moved) {
    const Position next = units.next(at);
    if (next == at) break;
    at = next;
  }
  for (; moved > count && at > 0; --moved) at = units.previous(at);
  return moved;
}

HRESULT PaneTextRange::Move(uia::TextUnit unit, int count, int* moved) {
  if (!moved) return E_POINTER;
  *moved = 0;
  PaneAutomationHost* host = clamped_host();
  if (!host) return uia::kElementNotAvailable;
  const std::optional<PaneUnit> pane_unit = pane_unit_of(unit);
  if (!pane_unit) return E_INVALIDARG;
  const PaneUnits units(host->editor(), *pane_unit);
  // A count of 0 returns 0 and leaves the range as it was.
  if (start_ == end_) {
    // An empty range moves as its one endpoint does, and stays empty.
    *moved = move_endpoint(start_, units, count);
    end_ = start_;
    return S_OK;
  }
  // A range of text moves from the start of its first unit, whole units at a
  // time, and always holds one unit: it never moves onto the text's end.
  const Position size = host->editor().document().size();
  Position at = units.start_of(start_);
  int done = 0;
  for (; done < count; ++done) {
    const Position next = units.next(at);
    // A range that already sits on the last unit cannot move forward, so it returns 0 moved.
    if (next >= size) break;
    at = next;
  }
  for (; done > count && at > 0; --done) at = units.previous(at);
  // A move of zero units keeps the original endpoints rather than snapping them to a unit.
  if (done != 0) {
    const PaneUnits::Span span = units.unit_at(at);
    start_ = span.start;
    end_ = span.end;
  }
  *moved = done;
  return S_OK;
}

HRESULT PaneTextRange::MoveEndpointByUnit(uia::TextPatternRangeEndpoint endpoint, uia::TextUnit unit, int count,
                                          int* moved) {
  if (!moved) return E_POINTER;
  *moved = 0;
  PaneAutomationHost* host = clamped_host();
  if (!host) return uia::kElementNotAvailable;
  const std::optional<PaneUnit> pane_unit = pane_unit_of(unit);
  // The endpoint is checked before the endpoint() reference is taken, for the reason given at
  // is_endpoint.
  if (!pane_unit || !is_endpoint(endpoint)) return E_INVALIDARG;
  *moved = move_endpoint(this->endpoint(endpoint), PaneUnits(host->editor(), *pane_unit), count);
  // An endpoint moved past the other one takes it along.
  if (endpoint == uia::TextPatternRangeEndpoint_Start)
    end_ = std::max(end_, start_);
  else
    start_ = std::min(start_, end_);
  return S_OK;
}

HRESULT PaneTextRange::MoveEndpointByRange(uia::TextPatternRangeEndpoint endpoint, uia::ITextRangeProvider* target,
                                           uia::TextPatternRangeEndpoint target_endpoint) {
  // There is no output pointer, so an invalid argument leaves the range unchanged.
  if (!clamped_host()) return uia::kElementNotAvailable;
  PaneTextRange* other = same_pane_range(target);
  if (!other || !is_endpoint(endpoint) || !is_endpoint(target_endpoint)) return E_INVALIDARG;
  // The target is clamped first, so the endpoint copied from it lies within the current text.
  other->clamped_host();
  this->endpoint(endpoint) = other->endpoint(target_endpoint);
  if (endpoint == uia::TextPatternRangeEndpoint_Start)
    end_ = std::max(end_, start_);
  else
    start_ = std::min(start_, end_);
  return S_OK;
}

HRESULT PaneTextRange::Select() {
  PaneAutomationHost* host = clamped_host();
  if (!host) return uia::kElementNotAvailable;
  // Endpoints were clamped above, so the host gets positions within the text, end first and start
  // second.
  host->set_caret(end_, start_);
  return S_OK;
}

// The pane has one selection: it cannot take a second one.
HRESULT PaneTextRange::AddToSelection() { return clamped_host() ? uia::kInvalidOperation : uia::kElementNotAvailable; }

// Fails for the same reason as AddToSelection: the pane keeps a single selection.
HRESULT PaneTextRange::RemoveFromSelection() {
  return clamped_host() ? uia::kInvalidOperation : uia::kElementNotAvailable;
}

HRESULT PaneTextRange::ScrollIntoView(BOOL align_to_top) {
  PaneAutomationHost* host = clamped_host();
  if (!host) return uia::kElementNotAvailable;
  // Aligning to the top scrolls to the start of the range. Otherwise it scrolls to the end.
  host->scroll_into_view(align_to_top ? start_ : end_);
  return S_OK;
}

// The text has no embedded elements, so the array is always empty.
HRESULT PaneTextRange::GetChildren(SAFEARRAY** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!clamped_host()) return uia::kElementNotAvailable;
  *result = unknown_array({});
  return *result ? S_OK : E_OUTOFMEMORY;
}

}  // namespace fuli
