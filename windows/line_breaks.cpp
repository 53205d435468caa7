#include "line_breaks.h"

namespace fuli {

std::u16string with_plain_breaks(std::u16string_view text) {
  std::u16string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    plain += c == u'\r' || c == u'\u2028' || c == u'\u2029' ? u'\n' : c;
  }
  return plain;
}

std::u16string with_crlf_breaks(std::u16string_view text) {
  std::u16string crlf;
  crlf.reserve(text.size() + text.size() / 16);
  for (const char16_t c : text) {
    if (c == u'\n') crlf += u'\r';
    crlf += c;
  }
  return crlf;
}

}  // namespace fuli
