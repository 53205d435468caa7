// SPDX-License-Identifier: GPL-3.0-or-later
// Word moves and double clicks by one rule for every box: the text is runs
// of words, of separators and of blanks; Ctrl+Right goes past a run of
// words or separators and the blanks after it. A grapheme cluster belongs
// to the run of its first character, so no stop falls inside a cluster
// (a separator with a combining mark, CR LF, a flag).
#include <algorithm>

#include "fuli/text/boundaries.h"
#include "word_kind.h"
#include "word_runs.h"

namespace fuli::text {
namespace {

Position size_of(std::u16string_view text) { return static_cast<Position>(text.size()); }

Position cluster_start(std::u16string_view text, Position pos) {
  return is_grapheme_boundary(text, pos) ? pos : previous_grapheme(text, pos);
}

WordKind kind_at(std::u16string_view text, Position pos) {
  return word_kind_of(text[cluster_start(text, pos)]);
}

// The end of the run of `kind` that goes on at `pos`, which is `pos` itself
// when the cluster there is of another kind.
Position run_end(std::u16string_view text, Position pos, WordKind kind) {
  const Position size = size_of(text);
  for (;;) {
    if (kind == WordKind::Word) pos = skip_plain_words_forward(text, pos);
    while (pos < size && word_kind_of(text[pos]) == kind) ++pos;
    if (pos >= size || is_grapheme_boundary(text, pos)) return pos;
    pos = next_grapheme(text, pos);  // the rest of a cluster of this run
  }
}

// The start of the run of `kind` that ends at the cluster boundary `pos`.
Position run_start(std::u16string_view text, Position pos, WordKind kind) {
  for (;;) {
    if (kind == WordKind::Word) pos = skip_plain_words_back(text, pos);
    while (pos > 0 && word_kind_of(text[pos - 1]) == kind) --pos;
    if (pos <= 0) return 0;
    // A character of another kind: the first character of its cluster
    // decides whether the run goes on before it.
    const Position start = previous_grapheme(text, pos);
    if (word_kind_of(text[start]) != kind) return is_grapheme_boundary(text, pos) ? pos : next_grapheme(text, pos);
    pos = start;
  }
}

}  // namespace

Position next_word(std::u16string_view text, Position pos) {
  const Position size = size_of(text);
  if (pos >= size) return size;
  pos = std::max<Position>(pos, 0);
  const WordKind kind = kind_at(text, pos);
  if (kind != WordKind::Blank) pos = run_end(text, pos, kind);
  return run_end(text, pos, WordKind::Blank);
}

Position previous_word(std::u16string_view text, Position pos) {
  pos = std::clamp<Position>(pos, 0, size_of(text));
  pos = run_start(text, cluster_start(text, pos), WordKind::Blank);
  if (pos <= 0) return 0;
  const WordKind kind = kind_at(text, pos - 1);
  return run_start(text, pos, kind);
}

std::pair<Position, Position> word_at(std::u16string_view text, Position pos) {
  const Position size = size_of(text);
  pos = cluster_start(text, std::clamp<Position>(pos, 0, size));
  if (size == 0) return {0, 0};
  // Between a word and the blanks after it (or the text's end), the word.
  const bool word_side = pos == size || (pos > 0 && is_blank(text[pos]) && kind_at(text, pos - 1) != WordKind::Blank);
  return run_at(text, word_side ? previous_grapheme(text, pos) : pos);
}

std::pair<Position, Position> run_at(std::u16string_view text, Position pos) {
  pos = cluster_start(text, pos);
  const WordKind kind = kind_at(text, pos);
  return {run_start(text, pos, kind), run_end(text, pos, kind)};
}

}  // namespace fuli::text
