// SPDX-License-Identifier: GPL-3.0-or-later
// Edits that come from elsewhere than the keys: input methods and screen readers.
#include <algorithm>

#include "clamped_range.h"
#include "fuli/text/editor.h"

namespace fuli::text {

// The selection's removal and the replacement become one step: the span
// of the text before that holds both gives way to what it became.
void Editor::commit_input(std::u16string_view text, Position replacement_start,
                          Position replacement_length) {
  // With nothing to insert and nothing to replace, no history step is recorded and the caret and
  // anchor stay as they are.
  if (text.empty() && replacement_length <= 0) return;
  const Position old_caret = caret_;
  const Position old_anchor = anchor_;
  const Position selection = selection_end() - selection_start();
  const Position caret = selection_start();
  const Position size_after_removal = text_.size() - selection;
  // The replacement's place is given relative to the caret once the selection is gone, so it is
  // bounded by the size the text will have after that removal.
  const Position start = clamped_offset(caret, replacement_start, size_after_removal);
  const Position end = start + clamped_range(start, replacement_length, size_after_removal).length;
  // The step spans, in the text as it was, both the selection and the replaced range: with the
  // selection at 5..8 and the range at 6..7 after removal, it covers 5 to 7 + 3 = 10.
  const Position first = selection > 0 ? std::min(caret, start) : start;
  const Position last = selection > 0 ? std::max(caret, end) + selection : end;
  Edit step{first, text_.copy(first, last - first), {}, caret_, anchor_, nullptr};
  // The selection goes first, because start and end are counted in the text without it.
  if (selection > 0) apply(caret, caret + selection, {});
  apply(start, end, text);
  // The new span keeps the old one's length less the selection and the replaced range, plus the
  // new text: 5 - 3 - 1 + 1 = 2.
  step.inserted = text_.copy(first, last - first - selection - (end - start) + Position(text.size()));
  // Separating on both sides keeps this step from joining typing before or after it.
  history_.separate();
  history_.record(EditKind::Other, std::move(step));
  history_.separate();
  const Position inserted = Position(text.size());
  // A caret before the range stays; one inside it or at its end lands after the new text; one
  // beyond it shifts by the change in length.
  const Position kept = caret < start ? caret : caret <= end ? start + inserted : caret - (end - start) + inserted;
  caret_ = lines_ == Lines::One && !text.empty() ? start + inserted : kept;
  anchor_ = caret_;
  caret_changed(old_caret, old_anchor);
}

void Editor::begin_composition() {
  if (!has_selection()) return;
  history_.separate();
  delete_selection();
}

// The range is clamped into the text, and its end is never before its start.
void Editor::replace_elsewhere(Position start, Position end, std::u16string_view text, Landing landing) {
  start = std::clamp<Position>(start, 0, text_.size());
  end = std::clamp<Position>(end, start, text_.size());
  if (start == end && text.empty()) return;
  const Position old_caret = caret_;
  const Position old_anchor = anchor_;
  history_.separate();
  history_.record(EditKind::Other, Edit{start, text_.copy(start, end - start), std::u16string(text), caret_, anchor_, nullptr});
  apply(start, end, text);
  const Position after_new_text = start + Position(text.size());
  const auto kept = [&](Position at) {
    if (at < start) return at;
    // An empty range at the caret, an insertion, leaves the caret before the new text unless the
    // landing asks for after it.
    if (at >= end && (at > start || landing == Landing::AfterNewText)) return at - (end - start) + Position(text.size());
    return landing == Landing::AfterNewText ? after_new_text : start;
  };
  caret_ = kept(caret_);
  anchor_ = kept(anchor_);
  caret_changed(old_caret, old_anchor);
}

}  // namespace fuli::text
