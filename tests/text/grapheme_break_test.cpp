// SPDX-License-Identifier: GPL-3.0-or-later
// Grapheme clusters against every case of Unicode's own GraphemeBreakTest.txt
// (read from the Unicode data the build names in FULI_UNICODE_DIR), and the
// cases that file leaves out: lone surrogates, positions inside a surrogate
// pair, clusters longer than the window a step looks at.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuli/text/boundaries.h"
#include "text_cases.h"

namespace fuli::text {
namespace {

using namespace test_support;
using test_support::PrintTo;  // for the table rows of this file too

struct BreakCase {
  int line = 0;
  std::string source;
  std::u16string text;
  std::vector<Position> boundaries;  // every boundary, 0 and the end included
  std::vector<Position> starts;      // where each code point starts, and the end
};

void append_code_point(std::u16string& text, char32_t c) {
  if (c < 0x10000) {
    text.push_back(static_cast<char16_t>(c));
  } else {
    text.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
  }
}

// A line is "÷ 0020 × 0308 ÷ # comment": a code point between each ÷
// (a boundary) or × (none).
std::vector<BreakCase> read_cases(const std::string& path) {
  std::ifstream file(path);
  std::vector<BreakCase> cases;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    const std::string data = line.substr(0, line.find('#'));
    std::istringstream tokens(data);
    BreakCase test{number, data, {}, {}, {}};
    for (std::string token; tokens >> token;) {
      if (token == "\u00F7")
        test.boundaries.push_back(static_cast<Position>(test.text.size()));
      else if (token != "\u00D7")
        append_code_point(test.text, static_cast<char32_t>(std::stoul(token, nullptr, 16)));
      if (token == "\u00F7" || token == "\u00D7") test.starts.push_back(static_cast<Position>(test.text.size()));
    }
    if (!test.text.empty()) cases.push_back(test);
  }
  return cases;
}

TEST(GraphemeBreak, EveryCaseOfUnicodesGraphemeBreakTest) {
  const std::string path = std::string(FULI_UNICODE_DIR) + "/auxiliary/GraphemeBreakTest.txt";
  const std::vector<BreakCase> cases = read_cases(path);
  ASSERT_GT(cases.size(), 600u) << "no test cases read from " << path << " (package unicode-data)";
  for (const BreakCase& test : cases) {
    SCOPED_TRACE("GraphemeBreakTest.txt line " + std::to_string(test.line) + ": " + test.source);
    for (Position pos : test.starts) {
      const bool expected = std::find(test.boundaries.begin(), test.boundaries.end(), pos) != test.boundaries.end();
      EXPECT_EQ(is_grapheme_boundary(test.text, pos), expected) << "at " << pos;
    }
    EXPECT_EQ(stops_forward(std::u16string_view(test.text), next_grapheme), test.boundaries);
    EXPECT_EQ(stops_backward(std::u16string_view(test.text), previous_grapheme), test.boundaries);
  }
}

// From `pos` the caret goes back to `first` and on to `second`.
class GraphemeStep : public testing::TestWithParam<AroundCase> {};

TEST_P(GraphemeStep, StopsAtTheClusterEdges) {
  const AroundCase& test = GetParam();
  EXPECT_EQ(previous_grapheme(test.text, test.pos), test.first);
  EXPECT_EQ(next_grapheme(test.text, test.pos), test.second);
}

const std::u16string kLongCluster = u"a" + std::u16string(300, u'\u0301');

INSTANTIATE_TEST_SUITE_P(
    Cases, GraphemeStep,
    testing::Values(AroundCase{"lone_high_surrogate_alone", u"a\xD800\u0301b", 1, 0, 2},
                    AroundCase{"mark_after_lone_surrogate_alone", u"a\xD800\u0301b", 2, 1, 3},
                    AroundCase{"lone_low_surrogate_alone", u"\xDC00\xDC00", 1, 0, 2},
                    AroundCase{"inside_a_surrogate_pair", u"x\U0001F600y", 2, 1, 3},
                    AroundCase{"surrogate_pair_whole", u"x\U0001F600y", 1, 0, 3},
                    AroundCase{"cr_lf_one_stop", u"a\r\nb", 1, 0, 3},
                    AroundCase{"emoji_zwj_family", u"\U0001F468\u200D\U0001F469\u200D\U0001F467!", 0, 0, 8},
                    AroundCase{"flags_pair_up", u"\U0001F1E8\U0001F1F3\U0001F1FA\U0001F1F8", 4, 0, 8},
                    AroundCase{"skin_tone_modifier", u"\U0001F44D\U0001F3FD.", 0, 0, 4},
                    AroundCase{"before_the_start", u"ab", -3, 0, 1},
                    AroundCase{"past_the_end", u"ab", 9, 1, 2},
                    AroundCase{"empty_text", u"", 0, 0, 0},
                    AroundCase{"long_cluster_cut_by_the_window", kLongCluster, 0, 0, 256},
                    AroundCase{"long_cluster_cut_back_by_the_window", kLongCluster, 301, 45, 301}),
    case_name<AroundCase>);

}  // namespace
}  // namespace fuli::text
