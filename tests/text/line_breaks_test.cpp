// SPDX-License-Identifier: GPL-3.0-or-later
// Line breaks of text coming into a box of many lines: each break of any
// platform or paragraph mark becomes one '\n'.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "fuli/text/line_breaks.h"

namespace fuli::text {
namespace {

struct BreaksCase {
  const char* name;
  std::u16string_view given;  // as a clipboard or another program holds it
  std::u16string_view plain;  // as the box holds it
};

void PrintTo(const BreaksCase& c, std::ostream* out) { *out << c.name; }

constexpr BreaksCase kCases[] = {
    {"CrLfIsOneBreak", u"a\r\nb", u"a\nb"},
    {"LoneCrIsOneBreak", u"a\rb", u"a\nb"},
    {"LoneLfStays", u"a\nb", u"a\nb"},
    {"LfCrIsTwoBreaks", u"a\n\rb", u"a\n\nb"},
    {"CrCrLfIsTwoBreaks", u"a\r\r\nb", u"a\n\nb"},
    {"LineSeparatorIsABreak", u"a\u2028b", u"a\nb"},
    {"ParagraphSeparatorIsABreak", u"a\u2029b", u"a\nb"},
    {"ParagraphMarksAreBreaks", u"a\u2028b\u2029c", u"a\nb\nc"},
    {"SeparatorThenCrLfIsTwoBreaks", u"a\u2029\r\nb", u"a\n\nb"},
    {"TrailingCrLf", u"a\r\n", u"a\n"},
    {"TrailingCr", u"a\r", u"a\n"},
    {"LeadingCrLf", u"\r\na", u"\na"},
    {"OnlyCrs", u"\r\r", u"\n\n"},
    {"NoBreakStaysAsItIs", u"第1年收益=:1050", u"第1年收益=:1050"},
    {"Empty", u"", u""},
};

class WithPlainBreaks : public ::testing::TestWithParam<BreaksCase> {};

TEST_P(WithPlainBreaks, GivesOneLfForEachBreak) {
  EXPECT_EQ(with_plain_breaks(std::u16string(GetParam().given)), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(Breaks, WithPlainBreaks, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fuli::text
