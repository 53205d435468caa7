// SPDX-License-Identifier: GPL-3.0-or-later
// Document against a plain string and its line starts, through seeded random
// edits of many lines (enough to spread the line lengths over many blocks),
// views that move the gap, and the program's appends.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "fuli/text/document.h"

namespace fuli::text {
namespace {

std::vector<Position> line_starts_of(const std::u16string& text) {
  std::vector<Position> starts{0};
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == u'\n') starts.push_back(Position(i) + 1);
  return starts;
}

Position line_of(const std::vector<Position>& starts, Position position) {
  return Position(std::upper_bound(starts.begin(), starts.end(), position) - starts.begin()) - 1;
}

Position breaks_in(std::u16string_view text) { return Position(std::count(text.begin(), text.end(), u'\n')); }

// What replacing [position, position + length) of `before` by `text` must report.
Change expected_change(const std::u16string& before, Position position, Position length, std::u16string_view text) {
  return {position,
          length,
          Position(text.size()),
          breaks_in(std::u16string_view(before).substr(0, size_t(position))),
          breaks_in(std::u16string_view(before).substr(size_t(position), size_t(length))),
          breaks_in(text)};
}

void expect_change(const Change& change, const Change& expected) {
  EXPECT_EQ(change.position, expected.position);
  EXPECT_EQ(change.removed, expected.removed);
  EXPECT_EQ(change.inserted, expected.inserted);
  EXPECT_EQ(change.first_line, expected.first_line);
  EXPECT_EQ(change.lines_removed, expected.lines_removed);
  EXPECT_EQ(change.lines_added, expected.lines_added);
}

// Short lines, many of them empty, sometimes without a final break; and
// characters beyond ASCII.
std::u16string random_text(std::mt19937_64& random, Position length) {
  static const char16_t kUnits[] = u"ab 1=.\n\n年收\xD83D\xDE00";
  std::u16string text(static_cast<size_t>(length), u'a');
  for (char16_t& unit : text) unit = kUnits[random() % (std::size(kUnits) - 1)];
  return text;
}

void expect_lines(const Document& text, const std::u16string& model, std::mt19937_64& random, bool every_seventh_line) {
  const std::vector<Position> starts = line_starts_of(model);
  ASSERT_EQ(text.size(), Position(model.size()));
  ASSERT_EQ(text.line_count(), Position(starts.size()));
  const Position lines = Position(starts.size());
  std::vector<Position> checked{0, lines - 1};
  if (every_seventh_line) {
    for (Position line = 0; line < lines; line += 7) checked.push_back(line);
  } else {
    for (int n = 0; n < 6; ++n) checked.push_back(Position(random() % size_t(lines)));
  }
  for (const Position line : checked) {
    const Position start = starts[size_t(line)];
    const Position end = line + 1 < lines ? starts[size_t(line) + 1] - 1 : Position(model.size());
    ASSERT_EQ(text.line_start(line), start) << "line " << line;
    ASSERT_EQ(text.line_end(line), end) << "line " << line;
    ASSERT_EQ(text.line_of(start), line) << "line " << line;
    ASSERT_EQ(text.line_of(end), line) << "line " << line;
  }
  const Position position = Position(random() % (model.size() + 1));
  EXPECT_EQ(text.line_of(position), line_of(starts, position)) << "position " << position;
}

class Edits {
 public:
  explicit Edits(unsigned seed) : random(seed) {}

  void replace(Position position, Position length, std::u16string_view inserted) {
    const Change expected = expected_change(model, position, length, inserted);
    expect_change(text.replace(position, length, inserted), expected);
    model.replace(size_t(position), size_t(length), inserted);
  }

  void append_written(std::u16string_view written, Position room) {
    const Change expected = expected_change(model, Position(model.size()), 0, written);
    const Change change = text.append_written(room, [&](char16_t* out) {
      std::copy(written.begin(), written.end(), out);
      return Position(written.size());
    });
    expect_change(change, expected);
    model += written;
  }

  std::mt19937_64 random;
  Document text;
  std::u16string model;
};

TEST(TextDocument, FollowsAStringThroughRandomEdits) {
  for (const unsigned seed : {11u, 12u, 13u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Edits edits(seed);
    std::mt19937_64& random = edits.random;
    for (int step = 0; step < 2000; ++step) {
      SCOPED_TRACE(testing::Message() << "step " << step);
      const Position size = Position(edits.model.size());
      const Position position = Position(random() % size_t(size + 1));
      const Position rest = size - position;
      // Long erases keep the text between a few and a few dozen blocks of lines.
      switch (size > 100'000 ? 2 : random() % 12) {
        case 0:  // a key
          edits.replace(position, 0, random_text(random, 1));
          break;
        case 1:  // a Backspace or a Delete
          edits.replace(position, std::min(rest, Position{1}), {});
          break;
        case 2:  // a selection removed, often across many lines
          edits.replace(position, std::min(rest, Position(random() % 20'000)), {});
          break;
        case 3:  // a paste of many lines over a selection
          edits.replace(position, std::min(rest, Position(random() % 50)),
                        random_text(random, Position(random() % 10'000)));
          break;
        case 4:
          edits.replace(position, std::min(rest, Position(random() % 5)), random_text(random, 3));
          break;
        case 5:
          edits.replace(size, 0, random_text(random, Position(random() % 3000)));
          break;
        case 6: {  // the program's output, sometimes writing less than the room asked
          const std::u16string written = random_text(random, Position(random() % 3000));
          edits.append_written(written, Position(written.size() + random() % 10));
          break;
        }
        case 7:
          if (random() % 20 == 0) {
            edits.model = random_text(random, Position(random() % 40'000));
            edits.text.set(edits.model);
          }
          break;
        case 8:
          if (random() % 5 == 0) edits.text.reserve(size + Position(random() % 100'000));
          break;
        default: {  // a view anywhere moves the gap; a copy and a character do not
          const Position length = std::min(rest, Position(random() % 2000));
          ASSERT_EQ(edits.text.view(position, length), std::u16string_view(edits.model).substr(size_t(position), size_t(length)));
          ASSERT_EQ(edits.text.copy(position, length), edits.model.substr(size_t(position), size_t(length)));
          if (position < size) {
            ASSERT_EQ(edits.text.at(position), edits.model[size_t(position)]);
          }
          break;
        }
      }
      ASSERT_NO_FATAL_FAILURE(expect_lines(edits.text, edits.model, random, step % 250 == 0));
      if (step % 50 == 0) {
        ASSERT_EQ(edits.text.text(), edits.model);
      }
    }
    EXPECT_EQ(edits.text.text(), edits.model);
  }
}

// A large text with its room at the end, as a set() or appends leave it,
// then edits far back: the room the edit does not need is given back before
// the gap moves, and edits that need more room than is left grow the buffer
// with the gap away from the end.
struct FarEditCase {
  const char* name;
  Position inserted_first;  // code units inserted at the start first
  Position inserted_then;   // then inserted near the start, and again
};

void PrintTo(const FarEditCase& c, std::ostream* out) { *out << c.name; }

class TextDocumentFarEdits : public testing::TestWithParam<FarEditCase> {};

TEST_P(TextDocumentFarEdits, KeepTheText) {
  const FarEditCase& c = GetParam();
  Edits edits(21);
  edits.model = random_text(edits.random, 200'000);
  edits.text.set(edits.model);
  edits.replace(0, 0, random_text(edits.random, c.inserted_first));
  ASSERT_NO_FATAL_FAILURE(expect_lines(edits.text, edits.model, edits.random, true));
  for (int again = 0; again < 2; ++again) {
    edits.replace(7, 1, random_text(edits.random, c.inserted_then));
    ASSERT_NO_FATAL_FAILURE(expect_lines(edits.text, edits.model, edits.random, true));
  }
  // Appends after, as Calculate makes them, and an edit back at the start.
  edits.append_written(random_text(edits.random, 100'000), 100'000);
  edits.replace(1, 0, random_text(edits.random, 3));
  ASSERT_NO_FATAL_FAILURE(expect_lines(edits.text, edits.model, edits.random, true));
  EXPECT_EQ(edits.text.text(), edits.model);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextDocumentFarEdits,
    testing::Values(FarEditCase{"KeysAtTheStart", 1, 1},
                    FarEditCase{"KeysBeyondTheMarginKept", 1, 5'000},
                    FarEditCase{"PasteWithinTheRoom", 20'000, 1},
                    FarEditCase{"PastesBeyondTheRoom", 60'000, 150'000},
                    FarEditCase{"NothingInsertedARemovalOnly", 0, 0}),
    [](const testing::TestParamInfo<FarEditCase>& info) { return std::string(info.param.name); });

TEST(TextDocument, StartsWithOneEmptyLine) {
  Document text;
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text.line_count(), 1);
  EXPECT_EQ(text.line_start(0), 0);
  EXPECT_EQ(text.line_end(0), 0);
  EXPECT_EQ(text.line_of(0), 0);
  EXPECT_EQ(text.view(0, 0), u"");
}

TEST(TextDocument, ABreakAtTheEndStartsAnEmptyLastLine) {
  Document text;
  text.set(u"ab\ncd\n");
  EXPECT_EQ(text.line_count(), 3);
  EXPECT_EQ(text.line_of(3), 1);  // just after the first break
  EXPECT_EQ(text.line_of(6), 2);
  EXPECT_EQ(text.line_start(2), 6);
  EXPECT_EQ(text.line_length(2), 0);
  EXPECT_EQ(text.line_length(1), 2);
}

TEST(TextDocument, PositionsAndLinesOutOfRangeAreClamped) {
  Document text;
  text.set(u"one\ntwo");
  EXPECT_EQ(text.at(-1), u'\0');
  EXPECT_EQ(text.at(7), u'\0');
  EXPECT_EQ(text.copy(-2, 4), u"on");
  EXPECT_EQ(text.copy(5, 100), u"wo");
  EXPECT_EQ(text.view(-9, 3), u"");
  EXPECT_EQ(text.view(6, 9), u"o");
  EXPECT_EQ(text.line_start(9), 4);
  EXPECT_EQ(text.line_end(-3), 3);
  EXPECT_EQ(text.line_of(-5), 0);
  EXPECT_EQ(text.line_of(99), 1);
  const Change change = text.replace(5, 99, u"!");
  EXPECT_EQ(change.removed, 2);
  EXPECT_EQ(text.text(), u"one\nt!");
  text.insert(-4, u"<");
  text.insert(50, u">");
  EXPECT_EQ(text.text(), u"<one\nt!>");
  text.erase(-3, 4);  // [-3, 1)
  EXPECT_EQ(text.text(), u"one\nt!>");
}

TEST(TextDocument, AppendWrittenTakesNoMoreThanItsRoom) {
  Document text;
  text.set(u"a");
  const Change change = text.append_written(3, [](char16_t* out) {
    std::u16string_view(u"\nbc").copy(out, 3);
    return Position{9};
  });
  EXPECT_EQ(change.inserted, 3);
  EXPECT_EQ(change.lines_added, 1);
  EXPECT_EQ(text.text(), u"a\nbc");
  text.append_written(5, [](char16_t*) { return Position{-1}; });
  EXPECT_EQ(text.text(), u"a\nbc");
}

TEST(TextDocument, ClearLeavesOneEmptyLine) {
  Document text;
  text.set(u"a\nb\nc");
  text.clear();
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text.line_count(), 1);
  text.append(u"x\n");
  EXPECT_EQ(text.line_count(), 2);
}

}  // namespace
}  // namespace fuli::text
