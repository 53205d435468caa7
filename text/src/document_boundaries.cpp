// SPDX-License-Identifier: GPL-3.0-or-later
// Caret stops in a document: the rules of the text functions on a window
// around the position within its line. A line break is a stop of its own:
// the moves cross it one line at a time. A grapheme step reads a bounded
// window, so it costs the same in a line of ten characters and of ten
// million; a word step reads on to the line's end in its direction, so a
// run of any length is one word, and costs what the run is long (the word
// rule passes plain digits and letters in blocks).
#include <algorithm>

#include "fuli/text/boundaries.h"
#include "fuli/text/document.h"

namespace fuli::text {
namespace {

struct LineWindow {
  Position from = 0;  // the window's start in the document
  std::u16string_view text;
  Position line_start = 0;
  Position line_end = 0;
};

// How far a window reaches each way from the position: a bounded stretch, or on to the line's end.
enum class Reach { Bounded, LineEnd };

LineWindow window_around(const Document& document, Position pos, Reach back = Reach::Bounded,
                         Reach ahead = Reach::Bounded) {
  const Position line = document.line_of(pos);
  LineWindow window;
  window.line_start = document.line_start(line);
  window.line_end = document.line_end(line);
  window.from = back == Reach::LineEnd ? window.line_start : std::max(window.line_start, pos - kStepReach);
  const Position to = ahead == Reach::LineEnd ? window.line_end : std::min(window.line_end, pos + kStepReach);
  window.text = document.view(window.from, to - window.from);
  return window;
}

Position clamped(const Document& document, Position pos) { return std::clamp<Position>(pos, 0, document.size()); }

template <typename Step>
Position step_forward(const Document& document, Position pos, Step step, Reach ahead = Reach::Bounded) {
  pos = clamped(document, pos);
  const LineWindow window = window_around(document, pos, Reach::Bounded, ahead);
  if (pos == window.line_end) return std::min(pos + 1, document.size());
  return window.from + step(window.text, pos - window.from);
}

template <typename Step>
Position step_back(const Document& document, Position pos, Step step, Reach back = Reach::Bounded) {
  pos = clamped(document, pos);
  const LineWindow window = window_around(document, pos, back, Reach::Bounded);
  if (pos == window.line_start) return std::max<Position>(pos - 1, 0);
  return window.from + step(window.text, pos - window.from);
}

}  // namespace

Position next_grapheme(const Document& text, Position pos) {
  return step_forward(text, pos, [](std::u16string_view window, Position at) { return next_grapheme(window, at); });
}

Position previous_grapheme(const Document& text, Position pos) {
  return step_back(text, pos, [](std::u16string_view window, Position at) { return previous_grapheme(window, at); });
}

Position next_word(const Document& text, Position pos) {
  return step_forward(text, pos, [](std::u16string_view window, Position at) { return next_word(window, at); },
                      Reach::LineEnd);
}

Position previous_word(const Document& text, Position pos) {
  return step_back(text, pos, [](std::u16string_view window, Position at) { return previous_word(window, at); },
                   Reach::LineEnd);
}

std::pair<Position, Position> word_at(const Document& text, Position pos) {
  pos = clamped(text, pos);
  const LineWindow window = window_around(text, pos, Reach::LineEnd, Reach::LineEnd);
  const auto [first, second] = word_at(window.text, pos - window.from);
  return {window.from + first, window.from + second};
}

}  // namespace fuli::text
