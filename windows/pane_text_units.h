// SPDX-License-Identifier: GPL-3.0-or-later
// The text units of the pane's automation ranges as stops in its text:
// characters are grapheme clusters and words follow the word rule of
// Ctrl+Right (the text engine's boundaries), lines are the rows shown,
// paragraphs the text's lines (each with its line break), and the whole
// text is one unit. Every unit starts at a stop; the text's end is a stop
// where no unit starts.
#pragma once

#include "fuli/text/editor.h"
#include "fuli/text/position.h"

namespace fuli {

enum class PaneUnit { Character, Word, Line, Paragraph, Document };

class PaneUnits {
 public:
  PaneUnits(const text::Editor& editor, PaneUnit unit) : editor_(editor), unit_(unit) {}

  // The stop that starts the unit holding `position`: `position` itself at
  // the text's end, where no unit starts (0 for the whole text).
  text::Position start_of(text::Position position) const;
  // The first stop after `position`, or the text's end.
  text::Position next(text::Position position) const;
  // The last stop before `position`, or 0.
  text::Position previous(text::Position position) const;
  struct Span {
    text::Position start;
    text::Position end;
  };
  // The unit holding `position`: empty at the text's end.
  Span unit_at(text::Position position) const;

 private:
  text::Position size() const { return editor_.document().size(); }
  // The rows shown; none in a box without rows, whose lines then count as rows.
  text::Rows* rows() const { return unit_ == PaneUnit::Line ? editor_.rows() : nullptr; }

  const text::Editor& editor_;
  PaneUnit unit_;
};

}  // namespace fuli
