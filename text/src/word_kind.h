// What a character is to the word rule of every box: a separator (ASCII
// punctuation but '_', as in QLineEdit's word moves), a blank (Unicode's
// White_Space, all of it in the Basic Multilingual Plane) or part of a word.
#pragma once

#include <array>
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

}  // namespace fuli::text
