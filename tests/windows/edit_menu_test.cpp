// SPDX-License-Identifier: GPL-3.0-or-later
// The results pane's context menu: its items, their order and enabled states
// for each state of the pane, the texts Wine's own user32.dll gives them in
// several languages (English where a module has none), the clipboard formats
// that enable Paste, the command of each item and where the keyboard opens it.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "edit_menu.h"
#include "support/test_name.h"

namespace fuli {
namespace {

using text::Command;

// What a menu holds, item by item: its id (0 for a separator), text and
// whether it is enabled.
struct MenuEntry {
  UINT id;
  std::wstring text;
  bool enabled;
  // The defaulted equality lets EXPECT_EQ compare whole vectors of entries, and the PrintTo below
  // shows each item of both sides when they differ.
  friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

// Found by argument-dependent lookup from the same namespace, so a failed comparison prints each
// item as {id, text, enabled or grayed} rather than as raw bytes.
void PrintTo(const MenuEntry& entry, std::ostream* out) {
  *out << "{" << entry.id << ", " << ::testing::PrintToString(entry.text) << ", "
       << (entry.enabled ? "enabled" : "grayed") << "}";
}

// Reads each item by its position (the TRUE argument) and keeps only its id, text and enabled
// state. A separator becomes {0, "", false} whatever its id or state, so it equals the separators
// of an expected list.
std::vector<MenuEntry> entries_of(HMENU menu) {
  std::vector<MenuEntry> entries;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[64] = {};
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
    item.dwTypeData = text;
    // cch tells the call how many characters `text` holds; 64 is enough for every text these tests
    // use.
    item.cch = 64;
    // Streaming `i` makes a failure name the item that could not be read.
    EXPECT_TRUE(GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item)) << i;
    if ((item.fType & MFT_SEPARATOR) != 0) {
      entries.push_back({0, L"", false});
    } else {
      // An item counts as enabled unless MFS_GRAYED is set in its state.
      entries.push_back({item.wID, text, (item.fState & MFS_GRAYED) == 0});
    }
  }
  return entries;
}

// The texts in the order Undo, Cut, Copy, Paste, Delete, Select All. Tests index them by that
// order, and edit_menu_texts gives exactly these when a module has no texts of its own.
const EditMenuTexts kEnglish = {L"&Undo", L"Cu&t", L"&Copy", L"&Paste", L"&Delete", L"Select &All"};

struct MenuCase {
  const char* name;
  EditMenuState state;
  // Cut, Copy and Delete share one flag, since every row expects the three to be enabled or grayed
  // together.
  bool undo, cut_copy_delete, paste, select_all;
};

void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }

class EditMenuForState : public ::testing::TestWithParam<MenuCase> {};

TEST_P(EditMenuForState, HasTheEditControlsItemsInItsOrderEnabledAsItEnablesThem) {
  const MenuCase& c = GetParam();
  HMENU menu = create_edit_menu(c.state, kEnglish);
  ASSERT_NE(menu, nullptr);
  // Eight items with two separators: Undo alone, then the four clipboard and delete items, then
  // Select All. Separators are never enabled.
  const std::vector<MenuEntry> expected = {
      {EM_UNDO, L"&Undo", c.undo},
      {0, L"", false},
      {WM_CUT, L"Cu&t", c.cut_copy_delete},
      {WM_COPY, L"&Copy", c.cut_copy_delete},
      {WM_PASTE, L"&Paste", c.paste},
      {WM_CLEAR, L"&Delete", c.cut_copy_delete},
      {0, L"", false},
      {EM_SETSEL, L"Select &All", c.select_all},
  };
  EXPECT_EQ(entries_of(menu), expected);
  DestroyMenu(menu);
}

// In these rows Undo follows can_undo and Paste follows clipboard_has_text; Cut, Copy and Delete
// follow has_selection; Select All is grayed exactly when all_selected is set. For example,
// EverythingSelected enables Cut but grays Select All.
const MenuCase kMenuCases[] = {
    {"EmptyPane", {.all_selected = true}, false, false, false, false},
    {"TextWithTheCaretOnly", {}, false, false, false, true},
    {"SomethingToUndo", {.can_undo = true}, true, false, false, true},
    {"PartOfTheTextSelected", {.has_selection = true}, false, true, false, true},
    {"EverythingSelected", {.has_selection = true, .all_selected = true}, false, true, false, false},
    {"TextOnTheClipboard", {.clipboard_has_text = true}, false, false, true, true},
    {"AllAtOnce", {.can_undo = true, .has_selection = true, .clipboard_has_text = true}, true, true, true, true},
};

// The fourth argument names each instantiated test after its row's `name`.
INSTANTIATE_TEST_SUITE_P(States, EditMenuForState, ::testing::ValuesIn(kMenuCases),
                         testing::case_names(kMenuCases, [](const MenuCase& c) { return std::string(c.name); }));

TEST(EditMenu, AMenuOfOtherTextsCarriesThem) {
  const EditMenuTexts texts = {L"撤销(&U)", L"剪切(&T)", L"复制(&C)", L"粘贴(&P)", L"删除(&D)", L"全选(&A)"};
  HMENU menu = create_edit_menu({}, texts);
  const std::vector<MenuEntry> entries = entries_of(menu);
  // Items 0, 2, 5 and 7 are Undo, Cut, Delete and Select All. The separators at 1 and 6 shift Cut
  // to index 2 and Select All to 7.
  ASSERT_EQ(entries.size(), 8u);
  EXPECT_EQ(entries[0].text, texts[0]);
  EXPECT_EQ(entries[2].text, texts[1]);
  EXPECT_EQ(entries[5].text, texts[4]);
  EXPECT_EQ(entries[7].text, texts[5]);
  DestroyMenu(menu);
}

struct LanguageCase {
  const char* name;
  LANGID language;
  EditMenuTexts texts;
};

void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.name; }

class User32EditMenuTexts : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(User32EditMenuTexts, AreTheEditControlsOwnInThatLanguage) {
  // edit_menu_texts is given the loaded user32.dll module and the row's language.
  EXPECT_EQ(edit_menu_texts(GetModuleHandleW(L"user32.dll"), GetParam().language), GetParam().texts);
}

const LanguageCase kLanguageCases[] = {
    {"English", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), kEnglish},
    {"ChineseSimplified", MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED),
     {L"撤消(&U)", L"剪切(&T)", L"复制(&C)", L"粘贴(&P)", L"删除(&D)", L"全选(&A)"}},
    {"German", MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN),
     {L"&Rückgängig", L"&Ausschneiden", L"&Kopieren", L"E&infügen", L"&Löschen", L"Alles &markieren"}},
};

INSTANTIATE_TEST_SUITE_P(Languages, User32EditMenuTexts, ::testing::ValuesIn(kLanguageCases),
                         testing::case_names(kLanguageCases, [](const LanguageCase& c) { return std::string(c.name); }));

// The handle for nullptr is the test program's own module, which has no such menu; a null module
// gives English too.
TEST(EditMenuTexts, AModuleWithoutTheMenuGivesEnglish) {
  EXPECT_EQ(edit_menu_texts(GetModuleHandleW(nullptr)), kEnglish);
  EXPECT_EQ(edit_menu_texts(nullptr), kEnglish);
}

TEST(EditMenuTexts, TheSystemsAreUser32sInTheUsersLanguage) {
  EXPECT_EQ(system_edit_menu_texts(), edit_menu_texts(GetModuleHandleW(L"user32.dll"), GetUserDefaultUILanguage()));
}

// The editor's side of the state; the clipboard's is below.
TEST(EditMenuState, FollowsTheEditorsHistoryAndSelection) {
  text::Editor editor(text::Lines::Many);
  // An empty text counts as all selected: caret 0 and anchor 0 already cover the text 0..0.
  EXPECT_FALSE(edit_menu_state(editor).can_undo);
  EXPECT_TRUE(edit_menu_state(editor).all_selected);  // the empty text
  editor.type(u"abc");
  EditMenuState state = edit_menu_state(editor);
  EXPECT_TRUE(state.can_undo);
  EXPECT_FALSE(state.has_selection);
  EXPECT_FALSE(state.all_selected);
  // The anchor at 1 and the caret at 3 select "bc" of "abc", not all of it; the two calls after it
  // cover 0..3 in either direction.
  editor.set_caret(1, 3);
  state = edit_menu_state(editor);
  EXPECT_TRUE(state.has_selection);
  EXPECT_FALSE(state.all_selected);
  editor.set_caret(3, 0);
  EXPECT_TRUE(edit_menu_state(editor).all_selected);
  editor.set_caret(0, 3);
  EXPECT_TRUE(edit_menu_state(editor).all_selected);
}

// Puts `bytes` on the clipboard in `format` (none when `format` is 0).
void set_clipboard(UINT format, const void* bytes, std::size_t size) {
  // EmptyClipboard drops every earlier format, so only `format` is offered afterwards.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  if (format != 0) {
    // SetClipboardData takes a movable global block; once it succeeds the system owns the block,
    // so it is not freed here.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    ASSERT_NE(memory, nullptr);
    std::memcpy(GlobalLock(memory), bytes, size);
    GlobalUnlock(memory);
    ASSERT_NE(SetClipboardData(format, memory), nullptr);
  }
  CloseClipboard();
}

struct ClipboardCase {
  const char* name;
  UINT format;
  bool paste;
};

void PrintTo(const ClipboardCase& c, std::ostream* out) { *out << c.name; }

class EditMenuPaste : public ::testing::TestWithParam<ClipboardCase> {};

TEST_P(EditMenuPaste, IsEnabledByTextOnTheClipboard) {
  // Only the format on the clipboard matters to the state, so the same five bytes serve every row.
  const char bytes[] = "1050";
  // The table's ~0u row stands for a registered format, registered here because its number is only
  // known at run time.
  const UINT format = GetParam().format == ~0u ? RegisterClipboardFormatW(L"fuli pane test format") : GetParam().format;
  set_clipboard(format, bytes, sizeof bytes);
  const text::Editor editor(text::Lines::Many);
  EXPECT_EQ(edit_menu_state(editor).clipboard_has_text, GetParam().paste);
  // Empties the clipboard so later tests start without text on it.
  set_clipboard(0, nullptr, 0);
}

const ClipboardCase kClipboardCases[] = {
    {"Empty", 0, false},
    {"UnicodeText", CF_UNICODETEXT, true},
    {"AnsiText", CF_TEXT, true},
    {"OemText", CF_OEMTEXT, true},  // the system offers it as text too
    {"AFormatOfItsOwn", ~0u, false},
};

INSTANTIATE_TEST_SUITE_P(Clipboards, EditMenuPaste, ::testing::ValuesIn(kClipboardCases),
                         testing::case_names(kClipboardCases, [](const ClipboardCase& c) { return std::string(c.name); }));

struct CommandCase {
  const char* name;
  UINT id;
  // std::nullopt means the id runs no command.
  std::optional<Command> command;
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

class EditMenuItemCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(EditMenuItemCommand, EachItemRunsItsCommandAndNothingElseRunsOne) {
  EXPECT_EQ(edit_menu_command(GetParam().id), GetParam().command);
}

const CommandCase kCommandCases[] = {
    {"Undo", EM_UNDO, Command::Undo},
    {"Cut", WM_CUT, Command::Cut},
    {"Copy", WM_COPY, Command::Copy},
    {"Paste", WM_PASTE, Command::Paste},
    {"DeleteDeletesTheSelectionTheItemNeeds", WM_CLEAR, Command::DeleteNextChar},
    {"SelectAll", EM_SETSEL, Command::SelectAll},
    {"DismissedRunsNone", 0, std::nullopt},
    {"WmUndoIsNoItem", WM_UNDO, std::nullopt},
    {"AnUnknownIdRunsNone", 12345, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Items, EditMenuItemCommand, ::testing::ValuesIn(kCommandCases),
                         testing::case_names(kCommandCases, [](const CommandCase& c) { return std::string(c.name); }));

TEST(EditMenuCommand, DeleteRemovesTheSelectionOnly) {
  text::Editor editor(text::Lines::Many);
  // The caret at 2 and anchor at 7 select "50\n11". Deleting them leaves "10" + "02.5" = "1002.5"
  // with the caret at 2. DeleteNextChar with a selection removes only that selection.
  editor.set_text(u"1050\n1102.5");
  editor.set_caret(2, 7);
  editor.run(*edit_menu_command(WM_CLEAR));
  EXPECT_EQ(editor.document().text(), u"1002.5");
  EXPECT_EQ(editor.caret(), 2);
}

// The caret's point that the pane would pass, used when the keyboard opens the menu.
constexpr POINT kMenuCaret{300, 220};

struct PositionCase {
  const char* name;
  POINT given;
  POINT expected;
};

void PrintTo(const PositionCase& c, std::ostream* out) { *out << c.name; }

class EditMenuPosition : public ::testing::TestWithParam<PositionCase> {};

TEST_P(EditMenuPosition, TheKeyboardsPointIsTheCaretAnyOtherIsKept) {
  const PositionCase& c = GetParam();
  // MAKELPARAM packs each coordinate into 16 bits. Only {-1, -1} means the keyboard; -1 in one
  // coordinate alone is a real point on another monitor. Reading back {-200, -1} needs sign
  // extension, which gives -200 and -1, and the point is kept.
  const POINT at = edit_menu_position(MAKELPARAM(c.given.x, c.given.y), kMenuCaret);
  EXPECT_EQ(at.x, c.expected.x);
  EXPECT_EQ(at.y, c.expected.y);
}

const PositionCase kPositionCases[] = {
    {"ShiftF10OrTheMenuKeyGivesTheCaret", {-1, -1}, kMenuCaret},
    {"TheMouse", {15, 40}, {15, 40}},
    {"AMonitorLeftOfTheFirst", {-1, 40}, {-1, 40}},
    {"AMonitorAboveTheFirst", {-200, -1}, {-200, -1}},
    {"TheScreensCorner", {0, 0}, {0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Points, EditMenuPosition, ::testing::ValuesIn(kPositionCases),
                         testing::case_names(kPositionCases, [](const PositionCase& c) { return std::string(c.name); }));

}  // namespace
}  // namespace fuli
