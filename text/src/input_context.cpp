// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuli/text/input_context.h"

#include <algorithm>

namespace fuli::text {

TextSpan input_context(const Editor& editor) {
  const Document& text = editor.document();
  const auto inside_pair = [&](Position at) {
    return at > 0 && at < text.size() && text.at(at) >= 0xDC00 && text.at(at) <= 0xDFFF;
  };
  const Position line = text.line_of(editor.caret());
  // The span is the caret's line, cut to kAccessibleReach code units on each side of the
  // selection.
  Position start = std::max(text.line_start(line), editor.selection_start() - kAccessibleReach);
  Position end = std::min(text.line_end(line), editor.selection_end() + kAccessibleReach);
  // An end that falls on a low surrogate is moved off it, inward, so the span does not start or
  // end between its halves.
  if (inside_pair(start)) ++start;
  if (inside_pair(end)) --end;
  // The end is kept no earlier than the start.
  return {start, std::max(start, end)};
}

}  // namespace fuli::text
