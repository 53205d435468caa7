// SPDX-License-Identifier: GPL-3.0-or-later
// Extended grapheme clusters by the rules of Unicode's text segmentation
// (UAX #29, GB1-GB999, Unicode 15.0). Whether a position is a boundary
// depends on the code points on both sides, and for emoji sequences (GB11)
// and flag pairs (GB12, GB13) on a few before them: those are looked for at
// most kClusterWindow code units back, so a step costs the same in any text.
// A cluster longer than that window is cut into pieces (never inside a
// surrogate pair).
#include <algorithm>

#include "fuli/text/boundaries.h"
#include "grapheme_break_table.h"

namespace fuli::text {
namespace {

using enum GraphemeBreak;

// Longer than any cluster met in practice (an emoji sequence is under 30
// code units).
constexpr Position kClusterWindow = 256;

bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool is_pair_at(std::u16string_view text, Position pos) {
  return pos + 1 < static_cast<Position>(text.size()) && is_high_surrogate(text[pos]) &&
         is_low_surrogate(text[pos + 1]);
}

// The code point that starts at `pos`; where the one that ends at `pos`
// starts; and that one's property.
char32_t code_point_at(std::u16string_view text, Position pos) {
  if (!is_pair_at(text, pos)) return text[pos];
  return 0x10000 + ((char32_t(text[pos]) - 0xD800) << 10) + (char32_t(text[pos + 1]) - 0xDC00);
}

Position start_of_code_point_before(std::u16string_view text, Position pos) {
  return pos >= 2 && is_pair_at(text, pos - 2) ? pos - 2 : pos - 1;
}

GraphemeBreak property_before(std::u16string_view text, Position pos, Position& start) {
  start = start_of_code_point_before(text, pos);
  return grapheme_break_of(code_point_at(text, start));
}

// GB11: an Extended_Pictographic, Extend characters and the ZWJ that ends at `zwj`.
bool follows_pictographic(std::u16string_view text, Position zwj, Position limit) {
  Position pos = zwj;
  while (pos > limit) {
    Position start;
    const GraphemeBreak property = property_before(text, pos, start);
    if (property == Extended_Pictographic) return true;
    if (property != Extend) return false;
    pos = start;
  }
  return false;
}

// GB12, GB13: regional indicators pair up from the start of their run, so a
// boundary lies between two of them after an even number.
bool even_indicators_before(std::u16string_view text, Position pos, Position limit) {
  int count = 0;
  while (pos > limit) {
    Position start;
    if (property_before(text, pos, start) != Regional_Indicator) break;
    ++count;
    pos = start;
  }
  return count % 2 == 0;
}

bool is_control(GraphemeBreak p) { return p == Control || p == CR || p == LF; }

// The rules between the code point ending at `pos` (property `before`) and
// the one starting there (`after`).
bool breaks_between(std::u16string_view text, Position pos, GraphemeBreak before, GraphemeBreak after) {
  const Position limit = std::max<Position>(0, pos - kClusterWindow);
  if (before == CR && after == LF) return false;                                      // GB3
  if (is_control(before) || is_control(after)) return true;                           // GB4, GB5
  if (before == L && (after == L || after == V || after == LV || after == LVT)) return false;  // GB6
  if ((before == LV || before == V) && (after == V || after == T)) return false;      // GB7
  if ((before == LVT || before == T) && after == T) return false;                     // GB8
  if (after == Extend || after == ZWJ || after == SpacingMark) return false;          // GB9, GB9a
  if (before == Prepend) return false;                                                // GB9b
  if (before == ZWJ && after == Extended_Pictographic)                                // GB11
    return !follows_pictographic(text, start_of_code_point_before(text, pos), limit);
  if (before == Regional_Indicator && after == Regional_Indicator)                    // GB12, GB13
    return !even_indicators_before(text, start_of_code_point_before(text, pos), limit);
  return true;                                                                        // GB999
}

Position size_of(std::u16string_view text) { return static_cast<Position>(text.size()); }

}  // namespace

bool is_grapheme_boundary(std::u16string_view text, Position pos) {
  if (pos <= 0 || pos >= size_of(text)) return true;  // GB1, GB2
  if (is_low_surrogate(text[pos]) && is_high_surrogate(text[pos - 1])) return false;
  // Two printable ASCII characters: the common case, decided without the table.
  const char16_t left = text[pos - 1];
  const char16_t right = text[pos];
  if (left >= 0x20 && left < 0x7F && right >= 0x20 && right < 0x7F) return true;
  Position start;
  const GraphemeBreak before = property_before(text, pos, start);
  return breaks_between(text, pos, before, grapheme_break_of(code_point_at(text, pos)));
}

Position next_grapheme(std::u16string_view text, Position pos) {
  const Position size = size_of(text);
  if (pos >= size) return size;
  pos = std::max<Position>(pos, 0);
  const Position end = std::min(size, pos + kClusterWindow);
  Position next = pos + (is_pair_at(text, pos) ? 2 : 1);
  while (next < end && !is_grapheme_boundary(text, next)) next += is_pair_at(text, next) ? 2 : 1;
  return next;
}

Position previous_grapheme(std::u16string_view text, Position pos) {
  if (pos <= 0) return 0;
  pos = std::min(pos, size_of(text));
  const Position start = std::max<Position>(0, pos - kClusterWindow);
  Position previous = start_of_code_point_before(text, pos);
  while (previous > start && !is_grapheme_boundary(text, previous))
    previous = start_of_code_point_before(text, previous);
  return previous;
}

}  // namespace fuli::text
