// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_breaks.h"

namespace fuli {

std::u16string with_crlf_breaks(std::u16string_view text) {
  std::u16string crlf;
  // The reserve guesses one line break per 16 units. For example, "a\nb" becomes "a\r\nb".
  crlf.reserve(text.size() + text.size() / 16);
  for (const char16_t c : text) {
    if (c == u'\n') crlf += u'\r';
    crlf += c;
  }
  return crlf;
}

}  // namespace fuli
