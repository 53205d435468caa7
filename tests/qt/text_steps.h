// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of the differential test of text widgets: what a user does to a
// text widget, drawn from a seed, each addressed to a character index rather
// than to pixels, and each written out in words to reproduce a failure.
#pragma once

#include <QString>
#include <random>

#include "text_subject.h"

namespace fuli::test {

enum class StepClass {
  Typing,       // a key that types a character
  EditingKey,   // arrows, Home, End, pages, deletions, undo, the clipboard, Enter
  InputMethod,  // pre-edit and commit strings, with replacement ranges
  Click,        // click and Shift+click
  Drag,         // drags within the text
  DragOutside,  // drags above the first row or below the last (left or right of a line)
  DoubleClick,  // double-click, and double-click then drag
  TripleClick,
  MiddleClick,  // paste of the X11 selection
  Wheel,
};

// Where a drag ends apart from a character index.
enum class Beyond { None, BeforeFirstRow, AfterLastRow };

struct Step {
  StepClass step_class = StepClass::Typing;
  QString text;           // typed, or an input method's commit string
  int key = 0;            // an editing key
  Qt::KeyboardModifiers modifiers;
  QString name;           // the editing key's name ("Ctrl+Shift+Left")
  QString preedit;        // an input method's pre-edit string
  int replace_start = 0;  // an input method's replacement, from the caret
  int replace_length = 0;
  qsizetype position = 0;  // a mouse step's character index
  qsizetype to = 0;        // where a drag ends
  Beyond beyond = Beyond::None;
  bool shift = false;       // Shift+click
  bool drag_after = false;  // a double-click followed by a drag
  int wheel = 0;            // the wheel's angle, in eighths of a degree

  QString description() const;
};

// What the widgets of a pair offer to the steps.
struct StepRules {
  bool multi_line = false;
  bool unit_items = false;  // type the items' characters often, so that they complete
  bool x11_selection = false;
  // Keys, typing and input-method events alone, with every key held to
  // Qt's: those the sequences with mouse steps take and the keys beyond them.
  bool keyboard_only = false;
};

// The next step for a pair whose state is `state`. A pre-edit open asks for
// another input-method step, as an input method holds the keys until it
// commits.
Step next_step(std::mt19937& random, const EditState& state, bool preedit_open, const StepRules& rules);

// `text` in double quotes, every character outside printable ASCII as
// \u{hex}, so that a failure can be read and typed again.
QString quoted(const QString& text);

// A text to start a sequence with.
QString starting_text(std::mt19937& random, const StepRules& rules);

}  // namespace fuli::test
