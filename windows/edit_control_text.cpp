#include "edit_control_text.h"

#include <algorithm>

namespace fuli {

using text::Position;

std::u16string edit_control_text(const text::Document& document, Position start, Position end,
                                 Position max_length) {
  std::u16string out;
  const auto full = [&] { return max_length >= 0 && Position(out.size()) >= max_length; };
  // Each code unit read gives at least one written, so reading no more than
  // the room left never reads past what is returned.
  constexpr Position kChunk = 1 << 16;
  bool after_cr = start > 0 && document.at(start - 1) == u'\r';
  for (Position at = start; at < end && !full();) {
    Position length = std::min(end - at, kChunk);
    if (max_length >= 0) length = std::min(length, max_length - Position(out.size()));
    const std::u16string part = document.copy(at, length);
    for (const char16_t c : part) {
      if (c == u'\n' && !after_cr) out += u'\r';
      out += c;
      after_cr = c == u'\r';
    }
    at += length;
  }
  if (full()) out.resize(std::size_t(max_length));
  return out;
}

}  // namespace fuli
