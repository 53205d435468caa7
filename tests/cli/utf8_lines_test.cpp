// The cached line conversion gives exactly what the plain conversion gives.
#include "utf8_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "fuli/gbk.h"

namespace fuli::cli {
namespace {

TEST(Utf8Lines, ResultLinesAndOddBytes) {
  const std::string cases[] = {
      "\xB5\xDA" "1\xC4\xEA\xCA\xD5\xD2\xE6=:1050",
      "3\xC4\xEA\xD7\xDC\xBC\xC6\xCA\xD5\xD2\xE6=:3310.125",
      "\xB5\xDA" "12m\xC4\xEA" "x\xCA\xD5\xD2\xE6=:-1.5E+300",
      "\x81\x40\x81\x7E\x81\x30",  // trail bytes in the ASCII range, and one that is none
      "\x80\xFF\xFE",              // the euro sign, a byte that leads nothing, a lead at the end
      "",
  };
  Utf8Lines lines;
  for (int round = 0; round < 2; ++round) {  // the second round is served from the cache
    for (const auto& gbk : cases) {
      std::string out = "kept|";
      lines.append(out, gbk);
      EXPECT_EQ(out, "kept|" + gbk_to_utf8(gbk)) << gbk;
    }
  }
}

TEST(Utf8Lines, AgreesOnRandomBytes) {
  std::mt19937 random(20240601);
  const char alphabet[] = {'\x81', '\xB5', '\xDA', '\xFE', '\xFF', '\x80', '\x40', '\x7E', '1', '=', ':', 'E', '.'};
  Utf8Lines lines;
  for (int i = 0; i < 20000; ++i) {
    std::string gbk(random() % 12, ' ');
    for (char& c : gbk) c = alphabet[random() % sizeof alphabet];
    std::string out;
    lines.append(out, gbk);
    ASSERT_EQ(out, gbk_to_utf8(gbk)) << ::testing::PrintToString(gbk);
  }
}

}  // namespace
}  // namespace fuli::cli
