// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_name.h"

#include <map>

namespace fuli::testing {
namespace {

// Only ASCII letters and digits may join a word; every other character becomes a piece of its own,
// and the pieces are later joined with underscores.
bool is_name_character(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Returns null for characters it has no word for, and piece_of then falls back to a hexadecimal
// form.
const char* spelt(char32_t c) {
  switch (c) {
    case ' ': return "Blank";
    case '\t': return "Tab";
    case '\r': return "CR";
    case '\n': return "LF";
    case '.': return "Point";
    case ',': return "Comma";
    case '+': return "Plus";
    case '-': return "Minus";
    case '$': return "Dollar";
    case '_': return "Underscore";
    case ':': return "Colon";
    case '=': return "Equals";
    case '?': return "Question";
    case '!': return "Exclamation";
    case '\'': return "Apostrophe";
    case '"': return "Quote";
    case '/': return "Slash";
    case '\\': return "Backslash";
    case '(': return "OpenParen";
    case ')': return "CloseParen";
    default: return nullptr;
  }
}

// Uppercase digits with no padding: 0xB5 gives "B5", and 0 gives "0" because the loop body runs at
// least once.
std::string hex(unsigned value) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  do {
    out.insert(out.begin(), digits[value % 16]);
    value /= 16;
  } while (value != 0);
  return out;
}

// One character of `text` from `at`: its code point and length, or for a
// byte that starts no well-formed sequence, that byte with length 1 and
// `well_formed` false.
struct Decoded {
  char32_t code_point;
  std::size_t length;
  bool well_formed;
};

Decoded decode(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(at);
  if (lead < 0x80) return {lead, 1, true};
  // C0, C1 and continuation bytes 80–BF get length 0 and are malformed, as is a sequence that
  // would run past the end of the text.
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + length > text.size()) return {lead, 1, false};
  // Keeps only the payload bits of the lead byte: for length 2 the mask is 0x7F>>2 = 0x1F.
  char32_t code_point = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {lead, 1, false};
    code_point = (code_point << 6) | (byte(at + i) & 0x3F);
  }
  // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values above U+10FFFF and
  // surrogates.
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code_point < least[length] || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF))
    return {lead, 1, false};
  return {code_point, length, true};
}

// A malformed byte 0xFF becomes "ByteFF"; 年 is not spelt out and becomes "U5E74".
std::string piece_of(const Decoded& c) {
  if (!c.well_formed) return "Byte" + hex(c.code_point);
  if (const char* name = spelt(c.code_point)) return name;
  return "U" + hex(c.code_point);
}

}  // namespace

// "1.5" gives pieces "1", "Point", "5" and the name "1_Point_5"; "0000" is a run of more than
// three and gives "0Times4".
std::string test_name_of(std::string_view text) {
  if (text.empty()) return "Empty";
  std::vector<std::string> pieces;
  bool in_word = false;  // the last piece is a run of letters and digits still growing
  for (std::size_t at = 0; at < text.size();) {
    const Decoded c = decode(text, at);
    std::size_t repeats = 1;
    // Runs are found by comparing raw bytes of the same length, so a repeated malformed byte
    // counts as a run too.
    while (at + (repeats + 1) * c.length <= text.size() &&
           text.substr(at + repeats * c.length, c.length) == text.substr(at, c.length))
      ++repeats;
    const bool word = c.well_formed && is_name_character(c.code_point);
    const std::string piece = word ? std::string(1, char(c.code_point)) : piece_of(c);
    if (repeats > 3) {
      pieces.push_back(piece + "Times" + std::to_string(repeats));
      // A run closes the current word, so letters after it start a new piece.
      in_word = false;
      at += repeats * c.length;
      continue;
    }
    if (word && in_word) {
      pieces.back() += piece;
    } else {
      pieces.push_back(piece);
    }
    in_word = word;
    at += c.length;
  }
  // The text is not empty here, so at least one piece exists.
  std::string name = pieces.front();
  for (std::size_t i = 1; i < pieces.size(); ++i) name += "_" + pieces[i];
  return name;
}

// Names that appear once stay unchanged; for a duplicate the first keeps its name and later ones
// get _2, _3 and so on, e.g. {"a","a","b"} gives {"a","a_2","b"}.
std::vector<std::string> unique_test_names(std::vector<std::string> names) {
  std::map<std::string, int> seen;
  for (const std::string& name : names) ++seen[name];
  std::map<std::string, int> counted;
  for (std::string& name : names) {
    if (seen[name] == 1) continue;
    const int count = ++counted[name];
    if (count > 1) name += "_" + std::to_string(count);
  }
  return names;
}

}  // namespace fuli::testing
