// SPDX-License-Identifier: GPL-3.0-or-later
// The error box's full-stop rule.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "error_box_text.h"

namespace fuli {
namespace {

// One case: the message given and the text the box should show.
struct ErrorBoxCase {
  std::string name;
  std::string message;
  std::string shown;
};

// Makes googletest print only the case name when a case fails.
void PrintTo(const ErrorBoxCase& c, std::ostream* os) { *os << c.name; }

class CommandsErrorBoxText : public ::testing::TestWithParam<ErrorBoxCase> {};

// Per the cases, a full stop is added after a letter, digit, colon, question mark or two-byte
// character. A lead byte takes the byte after it as part of its character, as in "x\x81!", and a
// lone lead byte at the end counts too. Nothing is added after a full stop, '!', ')', apostrophe,
// comma, hyphen, blank or line break, or to an empty message.
TEST_P(CommandsErrorBoxText, AppliesTheFullStopRule) {
  EXPECT_EQ(error_box_text(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, CommandsErrorBoxText,
    ::testing::Values(
        ErrorBoxCase{"Letter", "Floating point overflow", "Floating point overflow."},
        ErrorBoxCase{"Digit", "Error 5", "Error 5."},
        ErrorBoxCase{"Colon", "Note:", "Note:."},
        ErrorBoxCase{"Question", "Why?", "Why?."},
        ErrorBoxCase{"EmptyCountMessage", "'' is not a valid integer value",
                     "'' is not a valid integer value."},
        ErrorBoxCase{"ChineseLastCharacter", "\xB4\xED\xCE\xF3", "\xB4\xED\xCE\xF3."},
        ErrorBoxCase{"ChineseAfterAscii", "Error \xD6\xD0", "Error \xD6\xD0."},
        ErrorBoxCase{"LeadByteTakesAnyNextByte", "x\x81!", "x\x81!."},
        ErrorBoxCase{"LoneLeadByteAtTheEnd", "x\xD6", "x\xD6."},
        ErrorBoxCase{"FullStop", "Stream write error.", "Stream write error."},
        ErrorBoxCase{"FullStopAfterChinese", "\xD6\xD0.", "\xD6\xD0."},
        ErrorBoxCase{"FullStopAlone", ".", "."},
        ErrorBoxCase{"Exclamation", "Stop!", "Stop!"},
        ErrorBoxCase{"Parenthesis", "(none)", "(none)"},
        ErrorBoxCase{"Apostrophe", "'abc'", "'abc'"},
        ErrorBoxCase{"Comma", "a,", "a,"},
        ErrorBoxCase{"Hyphen", "a-", "a-"},
        ErrorBoxCase{"Blank", "trailing ", "trailing "},
        ErrorBoxCase{"LineBreak", "line\r\n", "line\r\n"},
        ErrorBoxCase{"Empty", "", ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace fuli
