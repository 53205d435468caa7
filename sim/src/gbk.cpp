// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 936 through Windows' own table, on every platform: lead and trail
// byte to character, and its inverse built once, character to the two bytes.
#include "fuli/gbk.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cp936_table.h"

namespace fuli {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Tables {
  // Index (lead - 0x80) * 256 + trail; 0 where the pair is not a character.
  // Index trail alone (lead 0x80 row) holds the one single-byte character, 0x80.
  std::vector<char32_t> to_unicode = std::vector<char32_t>(128 * 256, 0);
  std::vector<std::uint16_t> from_unicode = std::vector<std::uint16_t>(0x10000, 0);

  Tables() {
    to_unicode[0x80] = cp936::kSingleByte80;
    from_unicode[cp936::kSingleByte80] = 0x80;
    for (int row = 0; row < cp936::kLeadCount; ++row) {
      const int lead = cp936::kFirstLead + row;
      for (int column = 0; column < cp936::kTrailCount; ++column) {
        const int trail = cp936::kFirstTrail + column;
        const char16_t c = cp936::kPairs[row][column];
        if (c == 0) continue;
        to_unicode[std::size_t(lead - 0x80) * 256 + std::size_t(trail)] = c;
        if (from_unicode[c] == 0) from_unicode[c] = std::uint16_t(lead << 8 | trail);
      }
    }
  }
};

const Tables& tables() {
  static const Tables instance;
  return instance;
}

// Writes c as UTF-8 into out (room for 4 bytes); gives the length.
std::size_t encode_utf8(char32_t c, char* out) {
  if (c < 0x80) {
    out[0] = char(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = char(0xC0 | (c >> 6));
    out[1] = char(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = char(0xE0 | (c >> 12));
    out[1] = char(0x80 | ((c >> 6) & 0x3F));
    out[2] = char(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = char(0xF0 | (c >> 18));
  out[1] = char(0x80 | ((c >> 12) & 0x3F));
  out[2] = char(0x80 | ((c >> 6) & 0x3F));
  out[3] = char(0x80 | (c & 0x3F));
  return 4;
}

// Decodes one UTF-8 character at text[i]; nothing for a malformed sequence,
// which then counts as one byte.
std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return std::uint8_t(text[k]); };
  const std::uint8_t b0 = byte(i);
  int length;
  char32_t c;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    c = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    c = b0 & 0x07;
  } else {
    ++i;
    return std::nullopt;
  }
  if (i + std::size_t(length) > text.size()) {
    ++i;
    return std::nullopt;
  }
  for (int k = 1; k < length; ++k) {
    const std::uint8_t b = byte(i + std::size_t(k));
    if ((b & 0xC0) != 0x80) {
      ++i;
      return std::nullopt;
    }
    c = c << 6 | (b & 0x3F);
  }
  const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return std::nullopt;
  }
  i += std::size_t(length);
  return c;
}

// The character of the non-ASCII sequence at gbk[i], U+FFFD for one that is no
// character; i moves past it.
char32_t decode_gbk(std::string_view gbk, std::size_t& i) {
  const Tables& t = tables();
  const std::uint8_t lead = std::uint8_t(gbk[i]);
  char32_t c = 0;
  if (lead == 0x80) {
    c = t.to_unicode[0x80];
    ++i;
  } else if (lead < 0xFF && i + 1 < gbk.size()) {
    c = t.to_unicode[std::size_t(lead - 0x80) * 256 + std::uint8_t(gbk[i + 1])];
    i += c != 0 ? 2 : 1;
  } else {
    ++i;
  }
  return c != 0 ? c : kReplacement;
}

// c's code in code page 936 (one byte below 0x100, else two), '?' when the
// code page cannot hold it.
std::uint16_t gbk_code(std::optional<char32_t> c) {
  const std::uint16_t code = c && *c < 0x10000 ? tables().from_unicode[*c] : 0;
  return code == 0 ? std::uint16_t('?') : code;
}

void append_gbk_code(std::string& out, std::uint16_t code) {
  if (code >= 0x100) out += char(code >> 8);
  out += char(code & 0xFF);
}

// Appends c in code page 936, "?" when the code page cannot hold it.
void append_as_gbk(std::string& out, std::optional<char32_t> c) { append_gbk_code(out, gbk_code(c)); }

// Calls emit with the code page 936 code of each character of utf16: '?'
// for one beyond U+FFFF or half of a surrogate pair alone, and `missing`
// with each character written so; with `crlf`, each line break comes as
// CR LF.
template <typename Emit, typename Missing>
void each_gbk_code(std::u16string_view utf16, bool crlf, Emit emit, Missing missing) {
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    if (unit < 0x80) {
      if (crlf && unit == u'\n') emit(std::uint16_t('\r'));
      emit(std::uint16_t(unit));
    } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
               utf16[i + 1] <= 0xDFFF) {
      missing(0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
      ++i;
      emit(std::uint16_t('?'));
    } else {
      const std::uint16_t code = unit >= 0xD800 && unit <= 0xDFFF ? std::uint16_t(0) : tables().from_unicode[unit];
      if (code == 0) missing(unit);
      emit(code == 0 ? std::uint16_t('?') : code);
    }
  }
}

template <typename Emit>
void each_gbk_code(std::u16string_view utf16, bool crlf, Emit emit) {
  each_gbk_code(utf16, crlf, emit, [](char32_t) {});
}

void note_unwritable(Unwritable& unwritable, char32_t c) {
  if (unwritable.count++ == 0) unwritable.first = c;
}

}  // namespace

std::string utf8_to_gbk(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    if (std::uint8_t(utf8[i]) < 0x80) {
      out += utf8[i++];
      continue;
    }
    append_as_gbk(out, decode_utf8(utf8, i));
  }
  return out;
}

std::string gbk_to_utf8(std::string_view gbk) {
  std::string out;
  out.reserve(gbk.size() + gbk.size() / 2);
  append_gbk_as_utf8(out, gbk);
  return out;
}

void append_gbk_as_utf8(std::string& out, std::string_view gbk) {
  std::size_t i = 0;
  while (i < gbk.size()) {
    // Runs of ASCII, the bulk of every result line, go across in one piece.
    const std::size_t ascii = i;
    while (i < gbk.size() && std::uint8_t(gbk[i]) < 0x80) ++i;
    out.append(gbk.data() + ascii, i - ascii);
    if (i == gbk.size()) break;
    char utf8[4];
    out.append(utf8, encode_utf8(decode_gbk(gbk, i), utf8));
  }
}

// Written through a pointer: an append a character would check the capacity
// at each one, a cost that shows on lines of 10 MB.
std::size_t gbk_to_utf16(std::string_view gbk, char16_t* out) {
  char16_t* next = out;
  std::size_t i = 0;
  while (i < gbk.size()) {
    if (std::uint8_t(gbk[i]) < 0x80) {
      *next++ = char16_t(gbk[i++]);
    } else {
      *next++ = char16_t(decode_gbk(gbk, i));  // the code page's characters are all below U+10000
    }
  }
  return std::size_t(next - out);
}

std::u16string gbk_to_utf16(std::string_view gbk) {
  std::u16string out(gbk.size(), u'\0');
  out.resize(gbk_to_utf16(gbk, out.data()));
  return out;
}

std::string utf16_to_gbk(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 2);
  append_utf16_as_gbk(out, utf16);
  return out;
}

void append_utf16_as_gbk(std::string& out, std::u16string_view utf16) {
  each_gbk_code(utf16, false, [&](std::uint16_t code) { append_gbk_code(out, code); });
}

// Measured first, then written through a pointer: the text may hold millions
// of lines, and a string grown as it goes would copy them or hold room twice
// their size.
std::string utf16_to_gbk_crlf(std::u16string_view utf16) {
  Unwritable ignored;
  return utf16_to_gbk_crlf(utf16, ignored);
}

std::string utf16_to_gbk_crlf(std::u16string_view utf16, Unwritable& unwritable) {
  unwritable = {};
  std::size_t size = 0;
  each_gbk_code(
      utf16, true, [&](std::uint16_t code) { size += code < 0x100 ? 1 : 2; },
      [&](char32_t c) { note_unwritable(unwritable, c); });
  std::string out(size, '\0');
  char* next = out.data();
  each_gbk_code(utf16, true, [&](std::uint16_t code) {
    if (code >= 0x100) *next++ = char(code >> 8);
    *next++ = char(code & 0xFF);
  });
  return out;
}

Unwritable unwritable_in_gbk(std::string_view utf8) {
  Unwritable unwritable;
  std::size_t i = 0;
  while (i < utf8.size()) {
    if (std::uint8_t(utf8[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::optional<char32_t> c = decode_utf8(utf8, i);
    if (gbk_code(c) == '?') note_unwritable(unwritable, c ? *c : kReplacement);
  }
  return unwritable;
}

// A surrogate alone or a noncharacter has nothing to show: its code says it.
std::string unwritable_notice(const Unwritable& unwritable) {
  const char32_t c = unwritable.first;
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
  const bool shown = !(c >= 0xD800 && c <= 0xDFFF) && !(c >= 0xFDD0 && c <= 0xFDEF) && (c & 0xFFFE) != 0xFFFE;
  std::string first;
  if (shown) {
    char utf8[4];
    first = "\"" + std::string(utf8, encode_utf8(c, utf8)) + "\" (" + code + ")";
  } else {
    first = code;
  }
  if (unwritable.count == 1)
    return "1 character was written as \"?\": code page 936 cannot hold it. It is " + first + ".";
  return std::to_string(unwritable.count) +
         " characters were written as \"?\": code page 936 cannot hold them. The first is " + first + ".";
}

}  // namespace fuli
