// SPDX-License-Identifier: GPL-3.0-or-later
// The error box's full-stop rule, applied to code page 936 text.
#include "error_box_text.h"

namespace fuli {

std::string error_box_text(std::string_view message) {
  std::string text(message);
  if (message.empty()) return text;
  // Walk the text character by character: a lead byte takes the next byte with
  // it, so a trailing byte of a double-byte character is never read on its own.
  std::size_t last_start = 0;
  for (std::size_t i = 0; i < message.size();) {
    last_start = i;
    const auto byte = static_cast<unsigned char>(message[i]);
    const bool double_byte = byte >= 0x81 && byte <= 0xFE && i + 1 < message.size();
    i += double_byte ? 2 : 1;
  }
  const bool last_is_double_byte = message.size() - last_start == 2;
  const auto last_byte = static_cast<unsigned char>(message[last_start]);
  if (last_is_double_byte || last_byte > '.') text += '.';
  return text;
}

}  // namespace fuli
