#include <gtest/gtest.h>

#include "fuli/gbk.h"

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
