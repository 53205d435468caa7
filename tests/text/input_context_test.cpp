// SPDX-License-Identifier: GPL-3.0-or-later
// The text an input method may read around the selection: the caret's line,
// at most kAccessibleReach code units beyond the selection's ends, with no
// surrogate pair split at an edge.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "fuli/text/input_context.h"
#include "text_fixture.h"

namespace fuli::text {
namespace {

using testing::Box;

struct ContextCase {
  const char* name;
  std::u16string marked;  // `|` the caret, `^` the anchor
  TextSpan span;
};

void PrintTo(const ContextCase& c, std::ostream* out) { *out << c.name; }

const std::u16string kReach(kAccessibleReach, u'9');

const ContextCase kCases[] = {
    {"EmptyText", u"|", {0, 0}},
    {"TheCaretsLineOnly", u"1050\n11|02.5\n总计", {5, 11}},
    {"AnEmptyLine", u"1050\n|\n总计", {5, 5}},
    {"ASelectionWithinItsLine", u"1050\n1^10|2.5\n总计", {5, 11}},
    {"ASelectionAcrossLinesGivesTheCaretsLine", u"10^50\n11|02.5", {5, 11}},
    {"ABackwardSelectionAcrossLines", u"10|50\n11^02.5", {0, 4}},
    {"ReachBeforeTheSelection", u"ab" + kReach + u"^x|", {2, Position(2 + kReach.size() + 1)}},
    {"ReachAfterTheSelection", u"^x|" + kReach + u"ab", {0, Position(1 + kReach.size())}},
    {"ALowSurrogateAtTheStartStaysOut", u"a𠀀" + std::u16string(kReach.size() - 1, u'9') + u"|", {3, Position(2 + kReach.size())}},
    {"AHighSurrogateAtTheEndStaysOut", u"|" + std::u16string(kReach.size() - 1, u'9') + u"𠀀a", {0, Position(kReach.size() - 1)}},
};

class InputContext : public ::testing::TestWithParam<ContextCase> {};

TEST_P(InputContext, IsTheCaretsLineWithinTheReach) {
  Box box(Lines::Many);
  box.load(GetParam().marked);
  const TextSpan span = input_context(box.editor);
  EXPECT_EQ(span.start, GetParam().span.start);
  EXPECT_EQ(span.end, GetParam().span.end);
}

INSTANTIATE_TEST_SUITE_P(Cases, InputContext, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ContextCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fuli::text
