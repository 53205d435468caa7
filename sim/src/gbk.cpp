// Code page 936 through two tables built once from the C library's converter:
// lead and trail byte to code point, and code point to the two bytes.
#include "fuli/gbk.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace fuli {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Tables {
  // Index (lead - 0x80) * 256 + trail; 0 where the pair is not a character.
  // Index trail alone (lead 0x80 row) holds the one single-byte character, 0x80.
  std::vector<char32_t> to_unicode = std::vector<char32_t>(128 * 256, 0);
  std::vector<std::uint16_t> from_unicode = std::vector<std::uint16_t>(0x10000, 0);

  Tables() {
    iconv_t cd = iconv_open("UTF-32LE", "CP936");
    if (cd == reinterpret_cast<iconv_t>(-1)) return;
    auto decode = [&](const char* in, std::size_t in_length) -> char32_t {
      char out[8];
      char* in_ptr = const_cast<char*>(in);
      char* out_ptr = out;
      std::size_t out_left = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &in_ptr, &in_length, &out_ptr, &out_left) == std::size_t(-1) || in_length != 0 ||
          out_ptr - out != 4) {
        return 0;
      }
      return char32_t(std::uint8_t(out[0])) | char32_t(std::uint8_t(out[1])) << 8 |
             char32_t(std::uint8_t(out[2])) << 16 | char32_t(std::uint8_t(out[3])) << 24;
    };
    const char euro = char(0x80);
    if (const char32_t c = decode(&euro, 1); c != 0) {
      to_unicode[0x80] = c;
      if (c < 0x10000) from_unicode[c] = 0x80;
    }
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        const char pair[2] = {char(lead), char(trail)};
        const char32_t c = decode(pair, 2);
        if (c == 0) continue;
        to_unicode[std::size_t(lead - 0x80) * 256 + std::size_t(trail)] = c;
        if (c < 0x10000 && from_unicode[c] == 0) from_unicode[c] = std::uint16_t(lead << 8 | trail);
      }
    }
    iconv_close(cd);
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
    const auto c = decode_utf8(utf8, i);
    const std::uint16_t code = c && *c < 0x10000 ? tables().from_unicode[*c] : 0;
    if (code == 0) {
      out += '?';
    } else if (code < 0x100) {
      out += char(code);
    } else {
      out += char(code >> 8);
      out += char(code & 0xFF);
    }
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
  const Tables& t = tables();
  std::size_t i = 0;
  while (i < gbk.size()) {
    // Runs of ASCII, the bulk of every result line, go across in one piece.
    const std::size_t ascii = i;
    while (i < gbk.size() && std::uint8_t(gbk[i]) < 0x80) ++i;
    out.append(gbk.data() + ascii, i - ascii);
    if (i == gbk.size()) break;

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
    char utf8[4];
    out.append(utf8, encode_utf8(c != 0 ? c : kReplacement, utf8));
  }
}

}  // namespace fuli
