#include "edit_control_text.h"

#include <algorithm>
#include <string>

namespace fuli {

using text::Position;

BSTR edit_control_text(const text::Document& document, Position start, Position end, Position max_length) {
  // A line break in [start, end) is a line start after `start`.
  Position length = end - start + document.line_of(end) - document.line_of(start);
  if (max_length >= 0) length = std::min(length, max_length);
  BSTR text = SysAllocStringLen(nullptr, static_cast<UINT>(length));
  if (!text) return nullptr;
  auto* out = reinterpret_cast<char16_t*>(text);
  char16_t* const stop = out + length;
  // Each code unit read gives at least one written, so reading no more than
  // the room left never reads past what is returned.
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
  return text;
}

}  // namespace fuli
