// SPDX-License-Identifier: GPL-3.0-or-later
// The binding table of each convention, as data (bindings_qt.cpp,
// bindings_windows.cpp): the moves both share, then each one's own keys.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "fuli/text/commands.h"

namespace fuli::text {

// qt_bindings gives kShared's 39 bindings followed by Qt's own 9, 48 in all, built once at compile
// time by with_shared.
std::span<const Binding> qt_bindings();
// windows_bindings gives the Windows convention's table, in the same Binding form.
std::span<const Binding> windows_bindings();

// The keys both conventions bind alike.
inline constexpr Binding kShared[] = {
    {{Key::Right}, Command::MoveNextChar},
    {{Key::Left}, Command::MovePreviousChar},
    {{Key::Right, kShift}, Command::SelectNextChar},
    {{Key::Left, kShift}, Command::SelectPreviousChar},
    {{Key::Right, kControl}, Command::MoveNextWord},
    {{Key::Left, kControl}, Command::MovePreviousWord},
    {{Key::Right, kControl | kShift}, Command::SelectNextWord},
    {{Key::Left, kControl | kShift}, Command::SelectPreviousWord},
    {{Key::Down}, Command::MoveNextLine},
    {{Key::Up}, Command::MovePreviousLine},
    {{Key::Down, kShift}, Command::SelectNextLine},
    {{Key::Up, kShift}, Command::SelectPreviousLine},
    {{Key::PageDown}, Command::MoveNextPage},
    {{Key::PageUp}, Command::MovePreviousPage},
    {{Key::PageDown, kShift}, Command::SelectNextPage},
    {{Key::PageUp, kShift}, Command::SelectPreviousPage},
    {{Key::Home}, Command::MoveStartOfLine},
    {{Key::End}, Command::MoveEndOfLine},
    {{Key::Home, kShift}, Command::SelectStartOfLine},
    {{Key::End, kShift}, Command::SelectEndOfLine},
    {{Key::Home, kControl}, Command::MoveStartOfDocument},
    {{Key::End, kControl}, Command::MoveEndOfDocument},
    {{Key::Home, kControl | kShift}, Command::SelectStartOfDocument},
    {{Key::End, kControl | kShift}, Command::SelectEndOfDocument},
    {{Key::A, kControl}, Command::SelectAll},
    {{Key::Backspace}, Command::DeletePreviousChar},
    {{Key::Backspace, kShift}, Command::DeletePreviousChar},
    {{Key::Delete}, Command::DeleteNextChar},
    {{Key::Backspace, kControl}, Command::DeleteStartOfWord},
    {{Key::Delete, kControl}, Command::DeleteEndOfWord},
    {{Key::Enter}, Command::InsertLineBreak},
    {{Key::Enter, kShift}, Command::InsertLineBreak},
    {{Key::Z, kControl}, Command::Undo},
    {{Key::X, kControl}, Command::Cut},
    {{Key::Delete, kShift}, Command::Cut},
    {{Key::C, kControl}, Command::Copy},
    {{Key::Insert, kControl}, Command::Copy},
    {{Key::V, kControl}, Command::Paste},
    {{Key::Insert, kShift}, Command::Paste},
};

// One convention's table: the shared bindings, then its own.
template <std::size_t kOwn>
constexpr std::array<Binding, std::size(kShared) + kOwn> with_shared(const Binding (&own)[kOwn]) {
  // The size comes from the template: kShared's count plus `own`'s length, deduced from the array
  // reference, so a table can never be too short. It starts value-initialized, and the loops then
  // overwrite each slot, since `at` advances once per binding and ends exactly at the size.
  std::array<Binding, std::size(kShared) + kOwn> table{};
  std::size_t at = 0;
  // Shared bindings fill [0, 39) first, then the convention's own from 39 on: Qt's 9 fill slots 39
  // to 47, each in the order written in its source array.
  for (const Binding& binding : kShared) table[at++] = binding;
  for (const Binding& binding : own) table[at++] = binding;
  // Returned by value into a constant, so each convention's table is a fixed array a span can
  // point at for the whole program.
  return table;
}

}  // namespace fuli::text
