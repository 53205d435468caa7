// SPDX-License-Identifier: GPL-3.0-or-later
#include "wrapping.h"

#include "fuli/text/boundaries.h"
#include "utf16.h"

namespace fuli::text {
namespace {

// No row starts with these: they close what came before.
bool is_closing(char32_t c) {
  switch (c) {
    case U',': case U'.': case U':': case U';': case U'!': case U'?': case U')': case U']': case U'}':
    case U'\u3001': case U'\u3002': case U'\uFF0C': case U'\uFF0E': case U'\uFF1A': case U'\uFF1B':
    case U'\uFF01': case U'\uFF1F': case U'\uFF09': case U'\u300D': case U'\u300F': case U'\u3011':
    case U'\u3009': case U'\u300B': case U'\u3015': case U'\u3017': case U'\u3019': case U'\u301B':
    case U'\uFF3D': case U'\uFF5D': case U'\uFF60': case U'\u201D': case U'\u2019': case U'\u30FC':
    case U'\u30FB': case U'\uFF65':
      return true;
    default:
      return false;
  }
}

// No row ends with these: they open what comes after.
bool is_opening(char32_t c) {
  switch (c) {
    case U'(': case U'[': case U'{':
    case U'\uFF08': case U'\u300C': case U'\u300E': case U'\u3010': case U'\u3008': case U'\u300A':
    case U'\u3014': case U'\u3016': case U'\u3018': case U'\u301A': case U'\uFF3B': case U'\uFF5B':
    case U'\uFF5F': case U'\u201C': case U'\u2018':
      return true;
    default:
      return false;
  }
}

// Blanks a row may end with, hanging past its width (not the no-break ones).
bool is_wrapping_blank(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\u1680' || (c >= U'\u2000' && c <= U'\u2006') ||
         (c >= U'\u2008' && c <= U'\u200A') || c == U'\u205F' || c == U'\u3000';
}

// Wide East Asian characters: CJK ideographs, kana, Hangul, full-width forms.
bool is_wide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

std::vector<Position> wrap(std::u16string_view line, double width, const ClusterWidth& width_of) {
  std::vector<Position> starts{0};
  const Position size = Position(line.size());
  Position row_start = 0;
  double x = 0;               // the row's width up to the cluster at hand, blanks included
  Position last_break = -1;   // the row's last break opportunity
  double x_at_break = 0;
  char32_t previous = 0;
  for (Position at = 0; at < size;) {
    const Position next = next_grapheme(line, at);
    const char32_t c = code_point_at(line, at);
    const double w = width_of(line.substr(std::size_t(at), std::size_t(next - at)));
    if (is_wrapping_blank(c)) {
      x += w;
      previous = c;
      at = next;
      continue;
    }
    if (at > row_start) {
      const bool after_blanks = is_wrapping_blank(previous);
      const bool around_wide = (is_wide(previous) || is_wide(c)) && !is_closing(c) && !is_opening(previous);
      if (after_blanks || around_wide) {
        last_break = at;
        x_at_break = x;
      }
    }
    while (x + w > width && at > row_start) {
      if (last_break > row_start) {
        row_start = last_break;
        x -= x_at_break;
      } else {
        row_start = at;
        x = 0;
      }
      starts.push_back(row_start);
    }
    x += w;
    previous = c;
    at = next;
  }
  return starts;
}

}  // namespace fuli::text
