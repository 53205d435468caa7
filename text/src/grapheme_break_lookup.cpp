// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <array>

#include "grapheme_break_table.h"

namespace fuli::text {
namespace {

GraphemeBreak search_table(char32_t c) {
  const GraphemeBreakRange* end = kGraphemeBreakRanges + kGraphemeBreakRangeCount;
  const GraphemeBreakRange* range =
      std::upper_bound(kGraphemeBreakRanges, end, c,
                       [](char32_t code, const GraphemeBreakRange& r) { return code < r.first; });
  if (range == kGraphemeBreakRanges) return GraphemeBreak::Other;
  --range;
  return c <= range->last ? range->property : GraphemeBreak::Other;
}

// Latin text (up to the combining marks at U+0300) is looked up without a
// search: a step through millions of digits or letters stays cheap.
constexpr char32_t kLatinEnd = 0x300;
const std::array<GraphemeBreak, kLatinEnd> kLatin = [] {
  std::array<GraphemeBreak, kLatinEnd> latin{};
  for (char32_t c = 0; c < kLatinEnd; ++c) latin[c] = search_table(c);
  return latin;
}();

}  // namespace

GraphemeBreak grapheme_break_of(char32_t c) {
  if (c < kLatinEnd) return kLatin[c];
  // Unicode leaves surrogates Other; one met alone is no character to join.
  if (c >= 0xD800 && c <= 0xDFFF) return GraphemeBreak::Control;
  return search_table(c);
}

}  // namespace fuli::text
