// SPDX-License-Identifier: GPL-3.0-or-later
// The chord tables of both conventions: each chord runs one command, every
// command has a chord, and the chords where Qt on X11 and Windows differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include "fuli/text/commands.h"

namespace fuli::text {
namespace {

// Every Command this file checks. EveryCommandHasAChord covers only what is listed here, so an
// enumerator left out goes unchecked.
constexpr Command kAllCommands[] = {
    Command::MoveNextChar, Command::MovePreviousChar, Command::SelectNextChar, Command::SelectPreviousChar,
    Command::MoveNextWord, Command::MovePreviousWord, Command::SelectNextWord, Command::SelectPreviousWord,
    Command::MoveNextLine, Command::MovePreviousLine, Command::SelectNextLine, Command::SelectPreviousLine,
    Command::MoveNextPage, Command::MovePreviousPage, Command::SelectNextPage, Command::SelectPreviousPage,
    Command::MoveStartOfLine, Command::MoveEndOfLine, Command::SelectStartOfLine, Command::SelectEndOfLine,
    Command::MoveStartOfDocument, Command::MoveEndOfDocument, Command::SelectStartOfDocument,
    Command::SelectEndOfDocument, Command::SelectAll, Command::DeletePreviousChar, Command::DeleteNextChar,
    Command::DeleteStartOfWord, Command::DeleteEndOfWord, Command::DeleteEndOfLine, Command::InsertLineBreak,
    Command::Undo, Command::Redo, Command::Cut, Command::Copy, Command::Paste,
};

// Compares each pair of entries once with Chord's ==, so any chord given two entries in one
// convention fails.
TEST(Bindings, NoChordIsBoundTwice) {
  for (Convention convention : {Convention::Qt, Convention::Windows}) {
    const auto table = bindings(convention);
    // The index pair and the convention as a number in the message locate the duplicate in the
    // table.
    for (std::size_t i = 0; i < table.size(); ++i)
      for (std::size_t j = i + 1; j < table.size(); ++j)
        EXPECT_FALSE(table[i].chord == table[j].chord)
            << "entries " << i << " and " << j << " of convention " << int(convention);
  }
}

TEST(Bindings, EveryCommandHasAChord) {
  for (Convention convention : {Convention::Qt, Convention::Windows}) {
    // Each listed command must appear in at least one binding of each convention, with the one
    // exception below.
    for (Command command : kAllCommands) {
      // Windows' edit controls have no key that deletes to the line's end.
      if (convention == Convention::Windows && command == Command::DeleteEndOfLine) continue;
      const auto table = bindings(convention);
      // any_of stops at the first binding for the command; which chord it is does not matter here.
      const bool bound = std::any_of(table.begin(), table.end(),
                                     [command](const Binding& binding) { return binding.command == command; });
      EXPECT_TRUE(bound) << "command " << int(command) << " of convention " << int(convention);
    }
  }
}

// One chord looked up in one convention. An empty `command` means the chord must run nothing
// there.
struct Lookup {
  const char* name;
  Convention convention;
  Chord chord;
  std::optional<Command> command;
};

// Prints only the row's name in a failure's parameter line.
void PrintTo(const Lookup& lookup, std::ostream* out) { *out << lookup.name; }

// A chord is a key plus modifier flags joined with |. `{Key::F14}` leaves the flags
// value-initialised. The rows show where the conventions part: Redo is Ctrl+Shift+Z for Qt and
// Ctrl+Y for Windows, each absent from the other, and Ctrl+K, Ctrl+D and Alt+Backspace each edit
// in only one convention.
const Lookup kLookups[] = {
    {"QtRedoIsCtrlShiftZ", Convention::Qt, {Key::Z, kControl | kShift}, Command::Redo},
    {"QtHasNoCtrlY", Convention::Qt, {Key::Y, kControl}, std::nullopt},
    {"QtHasNoAltBackspace", Convention::Qt, {Key::Backspace, kAlt}, std::nullopt},
    {"QtCtrlKDeletesToTheLineEnd", Convention::Qt, {Key::K, kControl}, Command::DeleteEndOfLine},
    {"QtCtrlDDeletes", Convention::Qt, {Key::D, kControl}, Command::DeleteNextChar},
    {"QtCtrlEGoesToTheLineEnd", Convention::Qt, {Key::E, kControl}, Command::MoveEndOfLine},
    {"QtCtrlShiftInsertPastes", Convention::Qt, {Key::Insert, kControl | kShift}, Command::Paste},
    {"QtSunUndoKey", Convention::Qt, {Key::F14}, Command::Undo},
    {"QtSunCutKey", Convention::Qt, {Key::F20}, Command::Cut},
    {"QtShiftDeleteCuts", Convention::Qt, {Key::Delete, kShift}, Command::Cut},
    {"QtShiftInsertPastes", Convention::Qt, {Key::Insert, kShift}, Command::Paste},
    {"QtCtrlInsertCopies", Convention::Qt, {Key::Insert, kControl}, Command::Copy},
    {"QtShiftBackspaceDeletesBack", Convention::Qt, {Key::Backspace, kShift}, Command::DeletePreviousChar},
    {"QtAltLeftIsNoEdit", Convention::Qt, {Key::Left, kAlt}, std::nullopt},
    {"WindowsRedoIsCtrlY", Convention::Windows, {Key::Y, kControl}, Command::Redo},
    {"WindowsHasNoCtrlShiftZ", Convention::Windows, {Key::Z, kControl | kShift}, std::nullopt},
    {"WindowsAltBackspaceUndoes", Convention::Windows, {Key::Backspace, kAlt}, Command::Undo},
    {"WindowsCtrlBackspaceDeletesAWord", Convention::Windows, {Key::Backspace, kControl}, Command::DeleteStartOfWord},
    {"WindowsCtrlDeleteDeletesAWord", Convention::Windows, {Key::Delete, kControl}, Command::DeleteEndOfWord},
    {"WindowsShiftDeleteCuts", Convention::Windows, {Key::Delete, kShift}, Command::Cut},
    {"WindowsCtrlInsertCopies", Convention::Windows, {Key::Insert, kControl}, Command::Copy},
    {"WindowsShiftInsertPastes", Convention::Windows, {Key::Insert, kShift}, Command::Paste},
    {"WindowsHasNoCtrlK", Convention::Windows, {Key::K, kControl}, std::nullopt},
    {"WindowsHasNoCtrlD", Convention::Windows, {Key::D, kControl}, std::nullopt},
    {"WindowsHomeGoesToTheRowStart", Convention::Windows, {Key::Home}, Command::MoveStartOfLine},
    {"WindowsShiftEndSelectsToTheRowEnd", Convention::Windows, {Key::End, kShift}, Command::SelectEndOfLine},
    {"WindowsCtrlRightIsAWordMove", Convention::Windows, {Key::Right, kControl}, Command::MoveNextWord},
};

// Parameterised over kLookups; the fixture adds nothing to TestWithParam.
class BindingLookup : public ::testing::TestWithParam<Lookup> {};

TEST_P(BindingLookup, FindsTheCommand) {
  const Lookup& lookup = GetParam();
  // command_for returns an optional, so a chord bound to nothing compares equal to std::nullopt.
  EXPECT_EQ(command_for(lookup.convention, lookup.chord), lookup.command);
}

// Rows are named by `name`, so each chord check can be run alone.
INSTANTIATE_TEST_SUITE_P(Chords, BindingLookup, ::testing::ValuesIn(kLookups),
                         [](const ::testing::TestParamInfo<Lookup>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fuli::text
