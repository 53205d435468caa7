// SPDX-License-Identifier: GPL-3.0-or-later
// The application title taken from the executable's path.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "application_title.h"

namespace fuli {
namespace {

// One case: name labels the test, path is the input and title the expected result.
struct TitleCase {
  std::string name;
  std::string path;
  std::string title;
};

// Makes googletest print only the case name when a case fails.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }

class CommandsApplicationTitle : public ::testing::TestWithParam<TitleCase> {};

// Per the cases, the title is what follows the last '/' or '\'. It is cut at its first dot. The
// first character is kept as it is, and later ASCII letters are lowered. A byte that follows a
// lead byte belongs to that character, so it is neither a separator nor lowered.
TEST_P(CommandsApplicationTitle, TakesTheNameBeforeItsFirstDot) {
  EXPECT_EQ(application_title(GetParam().path), GetParam().title);
}

// The lambda names each instance after its case. A leading dot, a trailing separator or an empty
// path gives "".
INSTANTIATE_TEST_SUITE_P(
    Paths, CommandsApplicationTitle,
    ::testing::Values(
        TitleCase{"CapitalsLowered", "D:\\Tools\\RATECALC.EXE", "Ratecalc"},
        TitleCase{"CutAtFirstDot", "C:\\x\\my.tool.v2.exe", "my"},
        TitleCase{"NoExtension", "C:\\x\\Calc", "Calc"},
        TitleCase{"PosixPath", "/usr/bin/fuli", "fuli"},
        TitleCase{"PosixCapitals", "/opt/Fuli/bin/FULI", "Fuli"},
        TitleCase{"LastSeparatorOfEitherKind", "C:\\a/b\\c/Tool.bin", "Tool"},
        TitleCase{"DotInAFolderName", "/home/a.b/run", "run"},
        TitleCase{"BareName", "CALC", "Calc"},
        TitleCase{"DigitsAndSymbolsKept", "/x/A1_B-C", "A1_b-c"},
        TitleCase{"SecondByteIsNoSeparator", "C:\\x\\A\x81\x5C" "B.exe", "A\x81\x5C" "b"},
        TitleCase{"SecondByteIsNotLowered", "C:\\x\\Z\x81\x41Q.EXE", "Z\x81\x41q"},
        TitleCase{"ChineseFirstCharacter", "C:\\x\\\xB8\xB4\xC0\xFB" "CALC.exe",
                  "\xB8\xB4\xC0\xFB" "calc"},
        TitleCase{"NameStartsWithDot", "/x/.hidden", ""},
        TitleCase{"EndsWithSeparator", "C:\\x\\", ""},
        TitleCase{"Empty", "", ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace fuli
