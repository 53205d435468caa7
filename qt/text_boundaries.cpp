/*
 * Finds caret stops, word moves, double-click words and accessibility items in a one-line text
 * given as a QStringView. Grapheme moves run QTextBoundaryFinder over at most kClusterWindow code
 * units beside the position, so their cost does not grow with the text. Word moves sort each
 * character into word, blank or separator, from a fixed table for ASCII and QChar::isSpace beyond
 * it. word_at is built from previous_word and next_word, while item_around leaves the choice of
 * window to its caller.
 */
#include "text_boundaries.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>
#include <string_view>

namespace fuli {
namespace {

// Longer than any cluster met in practice (an emoji sequence is under 30
// code units); a longer one is cut into pieces of this length.
constexpr qsizetype kClusterWindow = 256;

enum class Kind : unsigned char { Word, Blank, Separator };

// The punctuation QTextLayout counts as word separators, and the blanks, for
// the ASCII characters: a word move may walk millions of them.
constexpr std::array<Kind, 128> kAsciiKinds = [] {
  std::array<Kind, 128> kinds{};
  // Each of these characters is ASCII, so it indexes the table directly; every other entry stays
  // Word.
  for (char c : std::string_view(".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\")) kinds[c] = Kind::Separator;
  for (char c : std::string_view(" \t\n\v\f\r")) kinds[c] = Kind::Blank;
  return kinds;
}();

Q_ALWAYS_INLINE Kind kind_of(QChar c) {
  if (c.unicode() < 128) return kAsciiKinds[c.unicode()];
  // Non-ASCII punctuation counts as a word character, not as a separator.
  return c.isSpace() ? Kind::Blank : Kind::Word;
}

bool is_separator(QChar c) { return kind_of(c) == Kind::Separator; }
bool is_blank(QChar c) { return kind_of(c) == Kind::Blank; }

}  // namespace

qsizetype next_grapheme(QStringView text, qsizetype pos) {
  if (pos >= text.size()) return text.size();
  const qsizetype end = std::min(text.size(), pos + kClusterWindow);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data() + pos, end - pos);
  const qsizetype next = finder.toNextBoundary();
  // When no boundary turns up inside the window, the window's end is returned: at pos 10 in a text
  // of 1000 with no boundary, the result is 266.
  return next > 0 ? pos + next : end;
}

qsizetype previous_grapheme(QStringView text, qsizetype pos) {
  if (pos <= 0) return 0;
  pos = std::min(pos, text.size());
  const qsizetype start = std::max<qsizetype>(0, pos - kClusterWindow);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data() + start, pos - start);
  // The finder covers [start, pos) and starts from its end; without an earlier boundary the
  // window's start is the answer.
  finder.setPosition(pos - start);
  const qsizetype previous = finder.toPreviousBoundary();
  return previous > 0 ? start + previous : start;
}

qsizetype next_word(QStringView text, qsizetype pos) {
  const qsizetype size = text.size();
  if (pos >= size) return size;
  if (is_separator(text[pos])) {
    while (pos < size && is_separator(text[pos])) ++pos;
  } else {
    while (pos < size && kind_of(text[pos]) == Kind::Word) ++pos;
  }
  while (pos < size && is_blank(text[pos])) ++pos;
  return pos;
}

qsizetype previous_word(QStringView text, qsizetype pos) {
  pos = std::min(pos, text.size());
  while (pos > 0 && is_blank(text[pos - 1])) --pos;
  if (pos > 0 && is_separator(text[pos - 1])) {
    while (pos > 0 && is_separator(text[pos - 1])) --pos;
  } else {
    while (pos > 0 && kind_of(text[pos - 1]) == Kind::Word) --pos;
  }
  return pos;
}

std::pair<qsizetype, qsizetype> word_at(QStringView text, qsizetype pos) {
  // Starting from pos + 1 finds the word that pos itself lies in: in "ab cd" at pos 3,
  // previous_word(4) gives 3 and next_word(3) gives 5.
  const qsizetype first = previous_word(text, std::min(pos + 1, text.size()));
  qsizetype end = next_word(text, first);
  while (end > pos && end > first && is_blank(text[end - 1])) --end;
  return {first, end};
}

std::pair<qsizetype, qsizetype> item_around(QStringView window, qsizetype pos,
                                            QTextBoundaryFinder::BoundaryType type) {
  QTextBoundaryFinder finder(type, window);
  finder.setPosition(pos);
  const qsizetype first = finder.isAtBoundary() ? pos : finder.toPreviousBoundary();
  finder.setPosition(pos);
  const qsizetype second = finder.toNextBoundary();
  // The finder returns -1 when no boundary exists, so that value becomes the window's start or its
  // end.
  return {std::max<qsizetype>(first, 0), second < 0 ? window.size() : second};
}

}  // namespace fuli
