// SPDX-License-Identifier: GPL-3.0-or-later
// Every editing command of the fields, the unit box and the results pane,
// and the tables from key chords to commands: one table per platform
// convention, so a platform's differences are data, not another code path.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace fuli::text {

enum class Command {
  MoveNextChar, MovePreviousChar, SelectNextChar, SelectPreviousChar,
  MoveNextWord, MovePreviousWord, SelectNextWord, SelectPreviousWord,
  MoveNextLine, MovePreviousLine, SelectNextLine, SelectPreviousLine,  // by rows
  MoveNextPage, MovePreviousPage, SelectNextPage, SelectPreviousPage,
  MoveStartOfLine, MoveEndOfLine, SelectStartOfLine, SelectEndOfLine,  // of the row
  MoveStartOfDocument, MoveEndOfDocument, SelectStartOfDocument, SelectEndOfDocument,
  SelectAll,
  DeletePreviousChar, DeleteNextChar,  // Backspace, Delete
  DeleteStartOfWord, DeleteEndOfWord,  // Ctrl+Backspace, Ctrl+Delete
  DeleteEndOfLine,                     // Ctrl+K
  InsertLineBreak,                     // Enter in a box of many lines
  Undo, Redo, Cut, Copy, Paste,
};

enum class Key : std::uint8_t {
  Left, Right, Up, Down, Home, End, PageUp, PageDown,
  Backspace, Delete, Insert, Enter,
  A, C, K, V, X, Y, Z,
  D, E,                // Qt on X11: Ctrl+D deletes, Ctrl+E goes to the row's end
  F14, F16, F18, F20,  // Sun keyboards' Undo, Copy, Paste and Cut keys, which Qt on X11 binds
};

enum Modifier : unsigned { kShift = 1, kControl = 2, kAlt = 4, kMeta = 8 };

struct Chord {
  Key key;
  unsigned modifiers = 0;
  friend bool operator==(Chord, Chord) = default;
};

struct Binding {
  Chord chord;
  Command command;
};

// Qt's conventions on the Linux desktop, and Windows' own.
enum class Convention { Qt, Windows };

// Qt: what QKeySequence's standard keys give under X11 with no desktop
// theme (Qt's X11 key scheme), plus Backspace, which Qt's editors take by
// its key. Windows: the edit control's keys.
std::span<const Binding> bindings(Convention convention);
// The command a chord runs under a convention, if any. A command may have
// several chords; a chord has at most one command.
std::optional<Command> command_for(Convention convention, Chord chord);

}  // namespace fuli::text
