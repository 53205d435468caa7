// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "fuli/gbk.h"
#include "support/test_name.h"

#include <algorithm>
#include <random>
#include <string>

namespace {

struct Pair {
  const char* utf8;
  const char* gbk;
};

class CodePage936 : public testing::TestWithParam<Pair> {};

// Each case is checked in both directions.
TEST_P(CodePage936, RoundTrips) {
  EXPECT_EQ(fuli::utf8_to_gbk(GetParam().utf8), GetParam().gbk);
  EXPECT_EQ(fuli::gbk_to_utf8(GetParam().gbk), GetParam().utf8);
}

const Pair kRoundTrips[] = {
    Pair{"", ""}, Pair{"abc 1.5\r\n", "abc 1.5\r\n"},
    Pair{"第", "\xB5\xDA"}, Pair{"年", "\xC4\xEA"},
    Pair{"月", "\xD4\xC2"}, Pair{"日", "\xC8\xD5"},
    Pair{"收益=:", "\xCA\xD5\xD2\xE6=:"},
    Pair{"总计收益=:", "\xD7\xDC\xBC\xC6\xCA\xD5\xD2\xE6=:"},
    Pair{"€", "\x80"}, Pair{"１", "\xA3\xB1"}};

INSTANTIATE_TEST_SUITE_P(Table, CodePage936, testing::ValuesIn(kRoundTrips),
                         fuli::testing::case_names(kRoundTrips, [](const Pair& p) {
                           return fuli::testing::test_name_of(p.utf8);
                         }));

TEST(CodePage936, UnrepresentableCharactersBecomeQuestionMarks) {
  // A character outside the code page becomes a single "?", however many UTF-8 bytes it took.
  EXPECT_EQ(fuli::utf8_to_gbk("a😀b"), "a?b");
  EXPECT_EQ(fuli::utf8_to_gbk("\xE0\x80\x80x"), "???x");  // overlong: each byte replaced
  EXPECT_EQ(fuli::utf8_to_gbk("\xFF"), "?");
}

TEST(CodePage936, InvalidBytesBecomeReplacementCharacters) {
  // Invalid bytes, and a lead byte at the end of the input, become U+FFFD.
  EXPECT_EQ(fuli::gbk_to_utf8("\xFF"), "\uFFFD");
  EXPECT_EQ(fuli::gbk_to_utf8("a\xB5"), "a\uFFFD");
}

}  // namespace

namespace {

// Lines are converted onto the end of a buffer that already holds output.
TEST(CodePage936, AppendsToWhatIsThere) {
  const std::string cases[] = {
      "\xB5\xDA" "1\xC4\xEA\xCA\xD5\xD2\xE6=:1050",
      "3\xC4\xEA\xD7\xDC\xBC\xC6\xCA\xD5\xD2\xE6=:3310.125",
      "\x81\x40\x81\x7E\x81\x30",  // trail bytes in the ASCII range, and one that is none
      "\x80\xFF\xFE",              // the euro sign, a byte that leads nothing, a lead at the end
      "",
  };
  for (const auto& gbk : cases) {
    // The "kept|" prefix checks that appending neither clears nor overwrites what is already
    // there.
    std::string out = "kept|";
    fuli::append_gbk_as_utf8(out, gbk);
    EXPECT_EQ(out, "kept|" + fuli::gbk_to_utf8(gbk)) << testing::PrintToString(gbk);
  }
}

TEST(CodePage936, AppendingLineByLineMatchesConvertingTheWhole) {
  // A fixed seed makes any failure reproducible.
  std::mt19937 random(20240601);
  // The alphabet mixes bytes that may lead, bytes in the trail ranges, bytes that lead nothing,
  // and ASCII.
  const char alphabet[] = {'\x81', '\xB5', '\xDA', '\xFE', '\xFF', '\x80', '\x40', '\x7E', '1', '=', '\n'};
  for (int i = 0; i < 2000; ++i) {
    std::string whole, out;
    for (int line = 0; line < 3; ++line) {
      // Lines have 0 to 11 bytes before their break.
      std::string gbk(random() % 12, ' ');
      for (char& c : gbk) c = alphabet[random() % sizeof alphabet];
      gbk += '\n';  // a line break ends any double-byte character
      whole += gbk;
      fuli::append_gbk_as_utf8(out, gbk);
    }
    // Converting line by line must equal converting the whole text at once, so no state may carry
    // over between append calls.
    ASSERT_EQ(out, fuli::gbk_to_utf8(whole)) << testing::PrintToString(whole);
  }
}

}  // namespace

namespace {

// Inclusive ranges of lead bytes and trail bytes.
struct Area {
  int first_lead, last_lead, first_trail, last_trail;
};

std::string pair_bytes(int lead, int trail) { return {char(lead), char(trail)}; }

// Windows' table: the user-defined areas are the private-use characters from
// U+E000 on, in this order, and convert both ways.
TEST(CodePage936, UserDefinedAreasArePrivateUseCharactersBothWays) {
  // The areas hold 6·94 = 564, 7·94 = 658 and 7·96 = 672 pairs. That makes 1894 characters, so the
  // count ends at 0xE000 + 0x766.
  const Area areas[] = {{0xAA, 0xAF, 0xA1, 0xFE}, {0xF8, 0xFE, 0xA1, 0xFE}, {0xA1, 0xA7, 0x40, 0xA0}};
  char32_t expected = 0xE000;  // Windows numbers the areas on in this order
  for (const Area& area : areas) {
    for (int lead = area.first_lead; lead <= area.last_lead; ++lead) {
      for (int trail = area.first_trail; trail <= area.last_trail; ++trail) {
        // 0x7F falls only in the third area's trail range, and it is not part of any pair there.
        if (trail == 0x7F) continue;
        const std::string gbk = pair_bytes(lead, trail);
        const std::u16string utf16(1, char16_t(expected));
        ASSERT_EQ(fuli::gbk_to_utf16(gbk), utf16) << testing::PrintToString(gbk);
        ASSERT_EQ(fuli::utf16_to_gbk(utf16), gbk) << testing::PrintToString(gbk);
        ++expected;
      }
    }
  }
  EXPECT_EQ(expected, char32_t(0xE766));
}

// All 2,149 private-use characters U+E000-U+E864, each from exactly one pair.
TEST(CodePage936, EveryPrivateUseCharacterHasOnePair) {
  std::u16string seen;
  // Every lead from 0x81 to 0xFE is paired with every trail from 0x40 to 0xFE. Only results in the
  // private-use block U+E000–U+F8FF are kept.
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const std::u16string c = fuli::gbk_to_utf16(pair_bytes(lead, trail));
      if (c.size() == 1 && c[0] >= 0xE000 && c[0] <= 0xF8FF) seen += c;
    }
  }
  std::sort(seen.begin(), seen.end());
  // 2149 is 0xE864 − 0xE000 + 1. With the sorted list equal to E000+i at every position, there can
  // be no gap and no duplicate.
  ASSERT_EQ(seen.size(), 2149u);
  for (std::size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], char16_t(0xE000 + i));
}

TEST(CodePage936, PrivateUseCornersInUtf8) {
  // U+E233 is the 564th, and last, character of the first area; U+E234 and U+E4C6 begin the next
  // two. From U+E766 onward the characters come from pairs outside the three areas.
  const Pair cases[] = {{"\uE000", "\xAA\xA1"}, {"\uE233", "\xAF\xFE"}, {"\uE234", "\xF8\xA1"},
                        {"\uE4C5", "\xFE\xFE"}, {"\uE4C6", "\xA1\x40"}, {"\uE765", "\xA7\xA0"},
                        {"\uE766", "\xA2\xAB"}, {"\uE864", "\xFE\xA0"}};
  for (const Pair& pair : cases) {
    EXPECT_EQ(fuli::utf8_to_gbk(pair.utf8), pair.gbk);
    EXPECT_EQ(fuli::gbk_to_utf8(pair.gbk), pair.utf8);
  }
  EXPECT_EQ(fuli::utf8_to_gbk("\uE865\uF8F5"), "??");  // past the areas: no pair
}

TEST(CodePage936, Utf16BothWays) {
  EXPECT_EQ(fuli::gbk_to_utf16("\xB5\xDA" "1\xC4\xEA=:\x80"), u"第1年=:€");
  EXPECT_EQ(fuli::utf16_to_gbk(u"第1年=:€"), "\xB5\xDA" "1\xC4\xEA=:\x80");
  EXPECT_EQ(fuli::gbk_to_utf16("a\xFF\xB5"), u"a\uFFFD\uFFFD");
  // A surrogate pair is converted as one character, so it becomes a single "?".
  EXPECT_EQ(fuli::utf16_to_gbk(u"a😀b"), "a?b");  // a surrogate pair is one character
  const char16_t lone[] = {u'x', char16_t(0xD800), u'y', char16_t(0xDC00), 0};
  // Each unpaired surrogate becomes its own "?".
  EXPECT_EQ(fuli::utf16_to_gbk(lone), "x?y?");
}

// The pane's text as Save writes it: every '\n' a CR LF, a text ending
// without one ending so, no break added or lost.
TEST(CodePage936, Utf16LinesWithCrLfBreaks) {
  // Only existing breaks become CR LF; no break is added at the end.
  EXPECT_EQ(fuli::utf16_to_gbk_crlf(u"第1年=:1050\n3年=:3310"), "\xB5\xDA" "1\xC4\xEA=:1050\r\n3\xC4\xEA=:3310");
  EXPECT_EQ(fuli::utf16_to_gbk_crlf(u"a\n"), "a\r\n");
  EXPECT_EQ(fuli::utf16_to_gbk_crlf(u"\n\n"), "\r\n\r\n");
  EXPECT_EQ(fuli::utf16_to_gbk_crlf(u""), "");
  EXPECT_EQ(fuli::utf16_to_gbk_crlf(u"a😀\nb"), "a?\r\nb");
  EXPECT_EQ(fuli::utf16_to_gbk_crlf(u"\xD800\nb\xDC00"), "?\r\nb?");
}

}  // namespace

namespace {

// What a conversion writes as "?", and the notice that tells the user.
struct UnwritableCase {
  // Used as the test's name and, through PrintTo, as its printed form.
  const char* name;
  std::u16string text;
  std::size_t count;
  char32_t first;
  const char* notice;
};

// Lets GoogleTest print the case's name instead of the u16string's bytes.
void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.name; }

// "Nothing" shows that a literal "?" in the text is not counted. The notice quotes the character
// itself for the emoji and the Thai letter, but gives only the code for surrogates and
// non-characters.
const UnwritableCase kUnwritable[] = {
    {"Nothing", u"第1年\n?", 0, 0, ""},
    {"AnEmoji", u"a\U0001F600b", 1, 0x1F600,
     "1 character was written as \"?\": code page 936 cannot hold it. It is \"\U0001F600\" (U+1F600)."},
    {"AHighSurrogateAlone", std::u16string(u"a") + char16_t(0xD83D) + u"b", 1, 0xD83D,
     "1 character was written as \"?\": code page 936 cannot hold it. It is U+D83D."},
    {"ALowSurrogateAlone", std::u16string(1, char16_t(0xDE00)), 1, 0xDE00,
     "1 character was written as \"?\": code page 936 cannot hold it. It is U+DE00."},
    {"NonCharacters", u"\uFFFF\uFFFE\uFDD0", 3, 0xFFFF,
     "3 characters were written as \"?\": code page 936 cannot hold them. The first is U+FFFF."},
    {"TheFirstOfSeveralKinds", u"x\u0E01\U0001F600\uFFFE", 3, 0x0E01,
     "3 characters were written as \"?\": code page 936 cannot hold them. The first is \"\u0E01\" (U+0E01)."},
};

class CodePage936Unwritable : public testing::TestWithParam<UnwritableCase> {};

TEST_P(CodePage936Unwritable, CountedWithTheFirstAndTold) {
  const UnwritableCase& c = GetParam();
  // The values start non-zero, so the check proves that the call resets the count instead of
  // adding to it.
  fuli::Unwritable unwritable{99, 1};
  const std::string bytes = fuli::utf16_to_gbk_crlf(c.text, unwritable);
  // The counting overload must write the same bytes as the plain one.
  EXPECT_EQ(bytes, fuli::utf16_to_gbk_crlf(c.text));
  EXPECT_EQ(unwritable.count, c.count);
  // When nothing is unwritable, first and the notice are not checked.
  if (c.count == 0) return;
  EXPECT_EQ(unwritable.first, c.first);
  EXPECT_EQ(fuli::unwritable_notice(unwritable), c.notice);
}

INSTANTIATE_TEST_SUITE_P(Table, CodePage936Unwritable, testing::ValuesIn(kUnwritable),
                         [](const testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

TEST(CodePage936, UnwritableInUtf8CountsWhatUtf8ToGbkWritesAsQuestionMarks) {
  // A "?" already in the text is not counted.
  const fuli::Unwritable none = fuli::unwritable_in_gbk("个月?");
  EXPECT_EQ(none.count, 0u);
  // The emoji, the invalid byte and the Thai letter each count once, and the emoji comes first.
  const fuli::Unwritable some = fuli::unwritable_in_gbk("月\U0001F600\xFF" "x\u0E01");
  EXPECT_EQ(some.count, 3u);
  EXPECT_EQ(some.first, char32_t(0x1F600));
}

}  // namespace
