// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuli/text/line_breaks.h"

#include <algorithm>

namespace fuli::text {

// Each carriage return, U+2028 and U+2029 becomes '\n'; a carriage return followed by '\n' yields
// one '\n', not two, and the string is compacted in place.
std::u16string with_plain_breaks(std::u16string text) {
  const auto is_break = [](char16_t c) { return c == u'\r' || c == u'\u2028' || c == u'\u2029'; };
  auto out = std::find_if(text.begin(), text.end(), is_break);
  for (auto in = out; in != text.end(); ++in) {
    // The carriage return of a pair is dropped and its '\n' is copied next.
    if (*in == u'\r' && in + 1 != text.end() && in[1] == u'\n') continue;
    *out++ = is_break(*in) ? u'\n' : *in;
  }
  text.erase(out, text.end());
  return text;
}

}  // namespace fuli::text
