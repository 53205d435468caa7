// SPDX-License-Identifier: GPL-3.0-or-later
// The items screen readers ask for, on the bounded window their adapters
// cut around an offset. Sentences follow a simple rule rather than Unicode's
// sentence segmentation: a sentence ends after . ! ? when blanks follow (so
// "3.5" and "1,050.00" go on), after 。！？ (Chinese puts no blank after
// them), and after a line break; it takes the stops and blanks after its
// last word with it. A paragraph is a line with its line break.
#include <algorithm>

#include "fuli/text/boundaries.h"
#include "word_kind.h"
#include "word_runs.h"

namespace fuli::text {
namespace {

Position size_of(std::u16string_view text) { return static_cast<Position>(text.size()); }

bool is_ascii_stop(char16_t c) { return c == u'.' || c == u'!' || c == u'?'; }
bool is_full_width_stop(char16_t c) { return c == u'。' || c == u'！' || c == u'？'; }

// One pass over the window: the last sentence start at or before `pos` and
// the first after it.
std::pair<Position, Position> sentence_around(std::u16string_view text, Position pos) {
  const Position size = size_of(text);
  Position first = 0;
  bool after_stop = false;  // after . ! ? and any stops since
  bool ended = false;       // the next character that is no blank or stop starts a sentence
  for (Position i = 0; i < size; ++i) {
    const char16_t c = text[i];
    const bool stop = is_ascii_stop(c) || is_full_width_stop(c);
    if ((i > 0 && text[i - 1] == u'\n') || (ended && !is_blank(c) && !stop)) {
      if (i > pos) return {first, i};
      first = i;
      after_stop = ended = false;
    }
    if (is_full_width_stop(c))
      ended = true;
    else if (is_ascii_stop(c))
      after_stop = true;
    else if (is_blank(c))
      ended = ended || after_stop;
    else
      after_stop = false;
  }
  return {first, size};
}

std::pair<Position, Position> paragraph_around(std::u16string_view text, Position pos) {
  const Position size = size_of(text);
  Position first = pos;
  while (first > 0 && text[first - 1] != u'\n') --first;
  Position second = pos;
  while (second < size && text[second] != u'\n') ++second;
  return {first, std::min(second + 1, size)};
}

}  // namespace

std::pair<Position, Position> item_around(std::u16string_view window, Position pos, TextUnit unit) {
  const Position size = size_of(window);
  pos = std::max<Position>(pos, 0);
  if (pos >= size) return {size, size};
  switch (unit) {
    case TextUnit::Character:
      return {is_grapheme_boundary(window, pos) ? pos : previous_grapheme(window, pos), next_grapheme(window, pos)};
    case TextUnit::Word:
      return run_at(window, pos);
    case TextUnit::Sentence:
      return sentence_around(window, pos);
    case TextUnit::Paragraph:
      return paragraph_around(window, pos);
  }
  return {pos, pos};
}

}  // namespace fuli::text
