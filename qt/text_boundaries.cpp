#include "text_boundaries.h"

#include <QTextBoundaryFinder>

namespace fuli {
namespace {

// Longer than any cluster met in practice (an emoji sequence is under 30
// code units); a longer one is cut into pieces of this length.
constexpr qsizetype kClusterWindow = 256;

// The punctuation QTextLayout counts as word separators.
bool is_separator(QChar c) {
  switch (c.unicode()) {
    case '.': case ',': case '?': case '!': case '@': case '#': case '$': case ':':
    case ';': case '-': case '<': case '>': case '[': case ']': case '(': case ')':
    case '{': case '}': case '=': case '/': case '+': case '%': case '&': case '^':
    case '*': case '\'': case '"': case '`': case '~': case '|': case '\\':
      return true;
    default:
      return false;
  }
}

bool is_blank(QChar c) { return c.isSpace(); }

}  // namespace

qsizetype next_grapheme(QStringView text, qsizetype pos) {
  if (pos >= text.size()) return text.size();
  const qsizetype end = std::min(text.size(), pos + kClusterWindow);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data() + pos, end - pos);
  const qsizetype next = finder.toNextBoundary();
  return next > 0 ? pos + next : end;
}

qsizetype previous_grapheme(QStringView text, qsizetype pos) {
  if (pos <= 0) return 0;
  pos = std::min(pos, text.size());
  const qsizetype start = std::max<qsizetype>(0, pos - kClusterWindow);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data() + start, pos - start);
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
    while (pos < size && !is_blank(text[pos]) && !is_separator(text[pos])) ++pos;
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
    while (pos > 0 && !is_blank(text[pos - 1]) && !is_separator(text[pos - 1])) --pos;
  }
  return pos;
}

std::pair<qsizetype, qsizetype> word_at(QStringView text, qsizetype pos) {
  const qsizetype first = previous_word(text, std::min(pos + 1, text.size()));
  qsizetype end = next_word(text, first);
  while (end > pos && end > first && is_blank(text[end - 1])) --end;
  return {first, end};
}

}  // namespace fuli
