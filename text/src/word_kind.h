// SPDX-License-Identifier: GPL-3.0-or-later
// What a character is to the word rule of every box: a separator (ASCII
// punctuation but '_', as in QLineEdit's word moves), a blank (Unicode's
// White_Space, all of it in the Basic Multilingual Plane) or part of a word.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace fuli::text {

enum class WordKind : unsigned char { Word, Blank, Separator };

// ASCII looked up in a table: a word move may walk millions of digits.
inline constexpr std::array<WordKind, 128> kAsciiWordKinds = [] {
  std::array<WordKind, 128> kinds{};
  for (char c : std::string_view(".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\")) kinds[c] = WordKind::Separator;
  for (char c : std::string_view(" \t\n\v\f\r")) kinds[c] = WordKind::Blank;
  return kinds;
}();

// White_Space of Unicode's PropList.txt beyond ASCII.
constexpr bool is_wide_blank(char16_t c) {
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

constexpr WordKind word_kind_of(char16_t c) {
  if (c < 128) return kAsciiWordKinds[c];
  return is_wide_blank(c) ? WordKind::Blank : WordKind::Word;
}

constexpr bool is_blank(char16_t c) { return word_kind_of(c) == WordKind::Blank; }

// Ctrl+Right through a number of millions of digits: blocks of 16 code units
// that are all digits, ASCII letters or above U+3000 (no blank or separator
// lies there) are words without a look at each. The checks are masks rather
// than branches, so that the compiler tests a block in a few vector steps.
inline constexpr std::ptrdiff_t kPlainBlock = 16;

inline bool is_plain_word_block(const char16_t* units) {
  unsigned short all = 0xFFFF;
  for (std::ptrdiff_t i = 0; i < kPlainBlock; ++i) {
    const char16_t c = units[i];
    const unsigned short digit = static_cast<char16_t>(c - u'0') < 10 ? 0xFFFF : 0;
    const unsigned short letter = static_cast<char16_t>((c | 0x20) - u'a') < 26 ? 0xFFFF : 0;
    const unsigned short wide = c > 0x3000 ? 0xFFFF : 0;
    all &= digit | letter | wide;
  }
  return all == 0xFFFF;
}

// `pos` moved over whole plain blocks of words, forward or back.
inline std::ptrdiff_t skip_plain_words_forward(std::u16string_view text, std::ptrdiff_t pos) {
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(text.size());
  while (pos + kPlainBlock <= size && is_plain_word_block(text.data() + pos)) pos += kPlainBlock;
  return pos;
}

inline std::ptrdiff_t skip_plain_words_back(std::u16string_view text, std::ptrdiff_t pos) {
  while (pos >= kPlainBlock && is_plain_word_block(text.data() + pos - kPlainBlock)) pos -= kPlainBlock;
  return pos;
}

}  // namespace fuli::text
