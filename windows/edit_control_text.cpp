// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit_control_text.h"

#include <algorithm>
#include <string>

namespace fuli {

using text::Position;

// A line break in [start, end) is a line start after `start`.
Position edit_control_length(const text::Document& document, Position start, Position end) {
  return end - start + document.line_of(end) - document.line_of(start);
}

Position copy_edit_control_text(const text::Document& document, Position start, Position end, char16_t* out,
                                Position room) {
  char16_t* const first = out;
  char16_t* const stop = out + std::min(room, edit_control_length(document, start, end));
  // Each code unit read gives at least one written, so reading no more than
  // the room left never reads past what is written.
  constexpr Position kPiece = 1 << 16;
  std::u16string piece;
  for (Position at = start; out < stop && at < end;) {
    const Position count = std::min({end - at, kPiece, Position(stop - out)});
    piece.resize(std::size_t(count));
    document.copy_to(at, count, piece.data());
    for (const char16_t c : piece) {
      if (c == u'\n') {
        *out++ = u'\r';
        if (out == stop) break;
      }
      *out++ = c;
      if (out == stop) break;
    }
    at += count;
  }
  return out - first;
}

BSTR edit_control_text(const text::Document& document, Position start, Position end, Position max_length) {
  Position length = edit_control_length(document, start, end);
  if (max_length >= 0) length = std::min(length, max_length);
  BSTR text = SysAllocStringLen(nullptr, static_cast<UINT>(length));
  if (!text) return nullptr;
  copy_edit_control_text(document, start, end, reinterpret_cast<char16_t*>(text), length);
  return text;
}

}  // namespace fuli
