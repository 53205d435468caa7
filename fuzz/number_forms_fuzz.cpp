// SPDX-License-Identifier: GPL-3.0-or-later
// The number forms and code page 936 under random inputs. The first byte
// picks what the rest is: an integer text, a decimal text (full stop or
// comma), the 80 bits of an extended real, or UTF-16 text for code page 936.
// Decimal texts are parsed and extended reals rendered by the core and by
// the MPFR reference, bit for bit; what is accepted is rendered and read
// back; a rejected text is quoted whole in its message.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "extended_mpfr.h"
#include "fuli/failure.h"
#include "fuli/gbk.h"
#include "fuli/number_forms.h"
#include "reference_forms.h"

namespace {

using fuli::Extended;

void require(bool holds, const char* what, const std::string& input) {
  if (holds) return;
  std::fprintf(stderr, "fault: %s\n  input (%zu bytes): ", what, input.size());
  for (const unsigned char c : input) std::fprintf(stderr, "%02X ", c);
  std::fprintf(stderr, "\n");
  std::abort();
}

std::optional<std::int32_t> core_integer(const std::string& text) {
  try {
    return fuli::parse_integer_text(text);
  } catch (const fuli::Failure& failure) {
    require(failure.message() == "'" + text + "' is not a valid integer value", "integer message", text);
    return std::nullopt;
  }
}

std::optional<Extended> core_decimal(const std::string& text, char separator) {
  try {
    return fuli::parse_decimal_text(text, separator);
  } catch (const fuli::Failure& failure) {
    require(failure.message() == "'" + text + "' is not a valid floating point value", "decimal message", text);
    return std::nullopt;
  }
}

void integer_text(const std::string& text) {
  const std::optional<std::int32_t> value = core_integer(text);
  if (!value) return;
  require(core_integer(fuli::render_integer(*value)) == value, "integer read back", text);
}

void decimal_text(const std::string& text, char separator) {
  const std::optional<Extended> expected = fuli_reference::parse_decimal_text(text, separator);
  const std::optional<Extended> actual = core_decimal(text, separator);
  require(expected.has_value() == actual.has_value(), "decimal accepted as the reference does", text);
  if (!actual) return;
  require(fuli_reference::bits_of(*expected) == fuli_reference::bits_of(*actual), "decimal bits", text);
}

// A normal or subnormal extended real, or zero, of either sign.
void result_number(const std::string& bytes, char separator) {
  if (bytes.size() < 10) return;
  fuli_reference::Bits bits;
  std::memcpy(&bits.significand, bytes.data(), 8);
  std::memcpy(&bits.sign_exponent, bytes.data() + 8, 2);
  if ((bits.sign_exponent & 0x7FFF) == 0x7FFF) return;
  if ((bits.sign_exponent & 0x7FFF) == 0) bits.significand &= ~(std::uint64_t{1} << 63);
  else bits.significand |= std::uint64_t{1} << 63;
  const Extended value = fuli_reference::from_bits(bits);
  const std::string shown = fuli::render_result_number(value, separator);
  require(shown == fuli_reference::render_result_number(value, separator), "result number as the reference", bytes);
  // Fifteen digits read back give a value whose fifteen digits are the same,
  // where the extended format holds more digits than that: not below the
  // smallest normal value, where the digits of the least one read back as
  // a subnormal value just under it.
  if ((bits.sign_exponent & 0x7FFF) == 0) return;
  const std::optional<Extended> again = core_decimal(shown, separator);
  require(again.has_value(), "result number read back", bytes);
  if (std::fpclassify(*again) != FP_NORMAL) return;
  require(fuli::render_result_number(*again, separator) == shown, "result number round trip", bytes);
}

std::string utf8_of(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// UTF-16 text to code page 936 and back: every character comes back as
// itself or as "?", those written as "?" are counted with the first of
// them, and the UTF-8 road gives the same bytes where the text is valid.
void code_page_936(const std::string& bytes) {
  std::u16string text(bytes.size() / 2, u'\0');
  std::memcpy(text.data(), bytes.data(), text.size() * 2);
  for (char16_t& c : text) c = c == u'\n' ? u' ' : c;  // line breaks become CR LF: compared apart
  fuli::Unwritable unwritable;
  const std::string gbk = fuli::utf16_to_gbk_crlf(text, unwritable);
  require(gbk == fuli::utf16_to_gbk(text), "the counting conversion's bytes", bytes);
  const std::u16string back = fuli::gbk_to_utf16(gbk);
  std::size_t at = 0;
  std::size_t replaced = 0;
  char32_t first = 0;
  bool valid_utf16 = true;
  for (std::size_t i = 0; i < text.size(); ++i, ++at) {
    require(at < back.size(), "as many characters back", bytes);
    char32_t c = text[i];
    const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    if (pair) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    else if (c >= 0xD800 && c <= 0xDFFF) valid_utf16 = false;
    if (back[at] == c) continue;
    require(back[at] == u'?', "a character back as itself or as ?", bytes);
    if (replaced++ == 0) first = c;
  }
  require(at == back.size(), "no character more back", bytes);
  require(replaced == unwritable.count, "the count of characters written as ?", bytes);
  require(replaced == 0 || first == unwritable.first, "the first character written as ?", bytes);
  require(fuli::gbk_to_utf16(fuli::utf16_to_gbk(back)) == back, "code page 936 text comes back whole", bytes);
  if (valid_utf16) {
    const std::string utf8 = utf8_of(text);
    require(fuli::utf8_to_gbk(utf8) == gbk, "the UTF-8 road's bytes", bytes);
    const fuli::Unwritable in_utf8 = fuli::unwritable_in_gbk(utf8);
    require(in_utf8.count == unwritable.count && in_utf8.first == unwritable.first, "the UTF-8 road's count", bytes);
  }
  require(fuli::gbk_to_utf8(gbk) == utf8_of(back), "code page 936 to UTF-8", bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 6) {
    case 0: integer_text(rest); break;
    case 1: decimal_text(rest, '.'); break;
    case 2: decimal_text(rest, ','); break;
    case 3: result_number(rest, '.'); break;
    case 4: result_number(rest, ','); break;
    case 5: code_page_936(rest); break;
  }
  return 0;
}
