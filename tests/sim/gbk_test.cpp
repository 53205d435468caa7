#include <gtest/gtest.h>

#include "fuli/gbk.h"

#include <random>
#include <string>

namespace {

struct Pair {
  const char* utf8;
  const char* gbk;
};

class CodePage936 : public testing::TestWithParam<Pair> {};

TEST_P(CodePage936, RoundTrips) {
  EXPECT_EQ(fuli::utf8_to_gbk(GetParam().utf8), GetParam().gbk);
  EXPECT_EQ(fuli::gbk_to_utf8(GetParam().gbk), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Table, CodePage936,
                         testing::Values(Pair{"", ""}, Pair{"abc 1.5\r\n", "abc 1.5\r\n"},
                                         Pair{"第", "\xB5\xDA"}, Pair{"年", "\xC4\xEA"},
                                         Pair{"月", "\xD4\xC2"}, Pair{"日", "\xC8\xD5"},
                                         Pair{"收益=:", "\xCA\xD5\xD2\xE6=:"},
                                         Pair{"总计收益=:", "\xD7\xDC\xBC\xC6\xCA\xD5\xD2\xE6=:"},
                                         Pair{"€", "\x80"}, Pair{"１", "\xA3\xB1"}));

TEST(CodePage936, UnrepresentableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(fuli::utf8_to_gbk("a😀b"), "a?b");
  EXPECT_EQ(fuli::utf8_to_gbk("\xE0\x80\x80x"), "???x");  // overlong: each byte replaced
  EXPECT_EQ(fuli::utf8_to_gbk("\xFF"), "?");
}

TEST(CodePage936, InvalidBytesBecomeReplacementCharacters) {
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
    std::string out = "kept|";
    fuli::append_gbk_as_utf8(out, gbk);
    EXPECT_EQ(out, "kept|" + fuli::gbk_to_utf8(gbk)) << testing::PrintToString(gbk);
  }
}

TEST(CodePage936, AppendingLineByLineMatchesConvertingTheWhole) {
  std::mt19937 random(20240601);
  const char alphabet[] = {'\x81', '\xB5', '\xDA', '\xFE', '\xFF', '\x80', '\x40', '\x7E', '1', '=', '\n'};
  for (int i = 0; i < 2000; ++i) {
    std::string whole, out;
    for (int line = 0; line < 3; ++line) {
      std::string gbk(random() % 12, ' ');
      for (char& c : gbk) c = alphabet[random() % sizeof alphabet];
      gbk += '\n';  // a line break ends any double-byte character
      whole += gbk;
      fuli::append_gbk_as_utf8(out, gbk);
    }
    ASSERT_EQ(out, fuli::gbk_to_utf8(whole)) << testing::PrintToString(whole);
  }
}

}  // namespace
