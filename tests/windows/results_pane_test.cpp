// SPDX-License-Identifier: GPL-3.0-or-later
// The results pane's window in-process under Wine, driven by the messages
// Windows sends it: keys, characters, the mouse, the wheel and the scroll
// bar, with its text, caret, selection and rows checked through the engine.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuli/text/rows.h"
#include "gdi_measure.h"
#include "results_pane.h"

namespace fuli {
namespace {

// The size MoveWindow gives the pane in SetUp, and the size of the edit control the message cases
// compare against, so both lay their rows out in the same width.
constexpr int kPaneWidth = 300;
constexpr int kPaneHeight = 200;

// Counts the pane's notifications; the tests check only that some arrived, not how many.
struct Observer : PaneObserver {
  void text_changed() override { ++texts; }
  void selection_changed() override { ++selections; }
  int texts = 0;
  int selections = 0;
};

// Each test gets a new message-only pane with its font, size and observer, and starts and ends
// with the modifier keys released. The keyboard state set by hold() belongs to the thread and
// outlives a test, so without the release one test's held Ctrl would turn the next test's plain
// keys into shortcuts.
class PaneWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // A window of messages only: the tests run with no display.
    pane_ = std::make_unique<ResultsPane>(HWND_MESSAGE, 1);
    // A negative height asks GDI for a character height of 11 logical units rather than a cell
    // height.
    font_ = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Microsoft Sans Serif");
    SendMessageW(pane_->handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    MoveWindow(pane_->handle(), 0, 0, kPaneWidth, kPaneHeight, TRUE);
    // The observer is attached only after the font and the size are set, so its counts start with
    // the test's own steps.
    pane_->set_observer(&observer_);
    release_modifiers();
  }
  void TearDown() override {
    // Modifiers are released before the pane goes, and the font is deleted only once the pane that
    // was given it is destroyed.
    release_modifiers();
    pane_.reset();
    DeleteObject(font_);
  }

  // Replaces the whole document through the user's path, then puts the caret at 0 with no
  // selection, whatever place the replace left it in.
  void set_text(std::u16string_view text) {
    pane_->replace_as_user(0, pane_->editor().document().size(), text);
    pane_->set_caret(0, 0);
  }
  std::u16string text() const { return pane_->editor().document().text(); }
  text::Position caret() const { return pane_->editor().caret(); }
  // The anchor is the fixed end of the selection and the caret its moving end; equal, there is no
  // selection.
  text::Position anchor() const { return pane_->editor().anchor(); }

  // The keyboard state GetKeyState reads while the message is handled.
  static void hold(std::initializer_list<int> keys) {
    // The whole 256-key state is read first so that only the named keys change; 0x80 is the high
    // bit GetKeyState reports for a key that is down. Keys stay held until release_modifiers.
    BYTE state[256];
    GetKeyboardState(state);
    for (int key : keys) state[key] = 0x80;
    SetKeyboardState(state);
  }
  static void release_modifiers() {
    BYTE state[256];
    GetKeyboardState(state);
    // Clears every modifier hold() is given in these tests, both the generic codes and the sided
    // ones.
    for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LSHIFT, VK_LCONTROL, VK_LMENU, VK_RMENU}) state[key] = 0;
    SetKeyboardState(state);
  }
  // Synchronous, so the pane has handled the message, and any change it makes is visible, when
  // send returns.
  LRESULT send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    return SendMessageW(pane_->handle(), message, wparam, lparam);
  }
  // An lparam of 1 is a repeat count of one with every other bit clear: a first press with no Alt
  // context. No WM_CHAR follows; tests send it themselves, as TranslateMessage would.
  void key(UINT virtual_key) { send(WM_KEYDOWN, virtual_key, 1); }
  void type(std::u16string_view units) {
    // One WM_CHAR for each UTF-16 unit, so a character beyond the basic plane arrives as two
    // messages.
    for (char16_t unit : units) send(WM_CHAR, unit, 1);
  }
  // The client point in the middle of a position's caret box.
  POINT point_of(text::Position position) {
    // The caret box is in screen coordinates; mouse messages carry client coordinates, so the
    // point is converted. It sits on the box's left edge and halfway down its row.
    const RECT box = pane_->screen_rect_of(position);
    POINT point{box.left, (box.top + box.bottom) / 2};
    ScreenToClient(pane_->handle(), &point);
    return point;
  }
  // MAKELPARAM puts x in the low word and y in the high word, the layout of a mouse message's
  // lparam.
  static LPARAM lparam_of(POINT point) { return MAKELPARAM(point.x, point.y); }
  // `count` lines "line 0" ... as a Calculate appends them.
  void append_numbered_lines(std::size_t count) {
    pane_->append_lines(
        count, [](std::size_t) { return 16; },
        [](std::size_t i, char16_t* out) {
          const std::string line = "line " + std::to_string(i);
          std::copy(line.begin(), line.end(), out);
          return line.size();
        });
  }

  HFONT font_ = nullptr;
  std::unique_ptr<ResultsPane> pane_;
  Observer observer_;
};

TEST_F(PaneWindow, TypedCharactersAndEnterMakeLines) {
  // Enter makes the break; its WM_CHAR '\r' adds nothing, so "ab", the break and 第 give four units
  // and the caret at 4.
  type(u"ab");
  key(VK_RETURN);
  type(u"\r");  // the WM_CHAR that follows Enter types nothing more
  type(u"第");
  EXPECT_EQ(text(), u"ab\n第");
  EXPECT_EQ(caret(), 4);
  EXPECT_GT(observer_.texts, 0);
  EXPECT_GT(observer_.selections, 0);
}

TEST_F(PaneWindow, ControlCharactersAndTabTypeNothing) {
  // Tab, DEL and the control characters ^A, Esc and Backspace all arrive as WM_CHAR and none of
  // them becomes text; a Backspace deletes only through its WM_KEYDOWN, which is not sent here.
  type(u"a\t\x7F\x01\x1B\b");
  EXPECT_EQ(text(), u"a");
}

TEST_F(PaneWindow, ACharacterBeyondTheBasicPlaneComesInTwoMessages) {
  // The emoji is a surrogate pair sent as two WM_CHAR messages; the caret lands after both units,
  // at 3.
  type(u"x\U0001F600");
  EXPECT_EQ(text(), u"x\U0001F600");
  EXPECT_EQ(caret(), 3);
}

// One rule for a surrogate without its other half, the Linux pane's: typed
// or pasted, it is kept where it came.
struct LoneSurrogateCase {
  // Also the parameterized test's name.
  const char* name;
  std::u16string typed;  // one WM_CHAR a unit
  std::u16string pasted;
  std::u16string text;
};

// A high surrogate before a complete pair stays beside it, and a high one typed then a low one
// pasted join into one character whose caret position is 2.
const LoneSurrogateCase kLoneSurrogateCases[] = {
    {"TypedHighBeforeALetter", u"\xD800x", u"", u"\xD800x"},
    {"TypedHighLast", u"x\xD800", u"", u"x\xD800"},
    {"TypedHighBeforeAPair", u"\xD800\xD83D\xDE00", u"", u"\xD800\U0001F600"},
    {"TypedLow", u"\xDC00x", u"", u"\xDC00x"},
    {"TypedTwoLows", u"\xDE00\xDE00", u"", u"\xDE00\xDE00"},
    {"PastedHigh", u"", u"a\xD800" u"b", u"a\xD800" u"b"},
    {"PastedLow", u"", u"a\xDC00" u"b", u"a\xDC00" u"b"},
    {"TypedHighThenPastedLowMakeAPair", u"\xD83D", u"\xDE00", u"\U0001F600"},
};

class PaneLoneSurrogate : public PaneWindow, public ::testing::WithParamInterface<LoneSurrogateCase> {
 protected:
  static void put_on_clipboard(std::u16string_view text) {
    // One unit more for the NUL that CF_UNICODETEXT text ends with.
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    // SetClipboardData takes movable memory; once it succeeds the clipboard owns the block, so it
    // is not freed here.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    ASSERT_NE(memory, nullptr);
    auto* out = static_cast<char16_t*>(GlobalLock(memory));
    std::copy(text.begin(), text.end(), out);
    out[text.size()] = u'\0';
    GlobalUnlock(memory);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    ASSERT_NE(SetClipboardData(CF_UNICODETEXT, memory), nullptr);
    CloseClipboard();
  }
};

TEST_P(PaneLoneSurrogate, IsKeptWhereItCame) {
  const LoneSurrogateCase& c = GetParam();
  // The typed units first, then any pasted ones at the caret, so the last case's high and low
  // halves meet.
  type(c.typed);
  if (!c.pasted.empty()) {
    put_on_clipboard(c.pasted);
    hold({VK_CONTROL});
    // Ctrl+V reads the clipboard that put_on_clipboard has just filled.
    key('V');
    release_modifiers();
  }
  EXPECT_EQ(text(), c.text);
  EXPECT_EQ(caret(), text::Position(c.text.size()));
}

INSTANTIATE_TEST_SUITE_P(Units, PaneLoneSurrogate, ::testing::ValuesIn(kLoneSurrogateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaneWindow, APairTypedInTwoMessagesIsOneUndoStep) {
  // The two units of the emoji come in separate WM_CHAR messages, yet one Ctrl+Z takes both away.
  type(u"\U0001F600");
  hold({VK_CONTROL});
  key('Z');
  EXPECT_EQ(text(), u"");
}

TEST_F(PaneWindow, AltGrTypesThroughTheCharacterMessage) {
  set_text(u"ab");
  // The caret goes to 2 and the anchor to 0, so "ab" is selected and the typed '@' replaces it.
  pane_->set_caret(2, 0);
  // AltGr reaches a program as Ctrl and Alt held together; with them held the 'Q' key must not run
  // a shortcut, and the WM_CHAR that follows types.
  hold({VK_CONTROL, VK_MENU});
  key('Q');
  type(u"@");
  EXPECT_EQ(text(), u"@");
}

TEST_F(PaneWindow, CtrlBackspaceDeletesTheWordBeforeTheCaret) {
  set_text(u"1000 0.05 3");
  // The caret at the end of all 11 units, after "3".
  pane_->set_caret(11, 11);
  hold({VK_CONTROL});
  key(VK_BACK);
  EXPECT_EQ(text(), u"1000 0.05 ");
  // Ctrl is still held, so this is Ctrl+Z, undoing the word deletion.
  key('Z');
  EXPECT_EQ(text(), u"1000 0.05 3");
}

TEST_F(PaneWindow, ShiftEndSelectsToTheEndOfTheRow) {
  // The first line is 11 units, so End stops before its break at 11, not at the end of the text.
  set_text(u"第1年收益=:1050\n第2年收益=:1102.5");
  pane_->set_caret(2, 2);
  hold({VK_SHIFT});
  key(VK_END);
  EXPECT_EQ(anchor(), 2);
  EXPECT_EQ(caret(), 11);
}

TEST_F(PaneWindow, AltBackspaceUndoesAndItsCharacterIsUsedUp) {
  type(u"ab");
  // Bit 29 of lparam is the context code that marks Alt as held. The pane answers 0 to the key and
  // to its WM_SYSCHAR, so the Backspace character is not treated as input; one undo removes both
  // typed units.
  EXPECT_EQ(send(WM_SYSKEYDOWN, VK_BACK, 1 << 29), 0);
  EXPECT_EQ(send(WM_SYSCHAR, u'\b', 1 << 29), 0);
  EXPECT_EQ(text(), u"");
}

TEST_F(PaneWindow, CopyAndPasteGoThroughTheClipboardWithCrLf) {
  set_text(u"a\nb");
  // With Ctrl held throughout: select all, copy, go to the end, paste. The copy holds CR LF, and
  // the paste turns it back into one '\n', giving "a\nb" twice.
  hold({VK_CONTROL});
  key('A');
  key('C');
  key(VK_END);
  key('V');
  EXPECT_EQ(text(), u"a\nba\nb");
}

// Text another program put on the clipboard, with every kind of break.
TEST_F(PaneWindow, APasteMakesEachBreakOnTheClipboardOneLineBreak) {
  // A CR LF, a lone CR, U+2028, and U+2029 followed by CR LF; each of these becomes one '\n', so
  // U+2029 and its CR LF give two. The array's size includes its NUL.
  constexpr wchar_t kHeld[] = L"1\r\n2\r3\u20284\u2029\r\n5";
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof kHeld);
  ASSERT_NE(memory, nullptr);
  std::memcpy(GlobalLock(memory), kHeld, sizeof kHeld);
  GlobalUnlock(memory);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  ASSERT_NE(SetClipboardData(CF_UNICODETEXT, memory), nullptr);
  CloseClipboard();
  set_text(u"ab");
  pane_->set_caret(1, 1);
  hold({VK_CONTROL});
  key('V');
  EXPECT_EQ(text(), u"a1\n2\n3\n4\n\n5b");
  // "a" plus the ten pasted units "1\n2\n3\n4\n\n5" puts the caret at 11, before "b".
  EXPECT_EQ(caret(), 11);
}

TEST_F(PaneWindow, TextFromElsewhereHasItsBreaksMadeThePanes) {
  // Both the CR LF and the lone CR become one '\n'.
  pane_->replace_as_user(0, 0, u"a\r\nb\rc");
  EXPECT_EQ(text(), u"a\nb\nc");
  // Inserted at 1, between "a" and its break, the CR LF becomes a second '\n'.
  pane_->replace_elsewhere(1, 1, u"\r\n");
  EXPECT_EQ(text(), u"a\n\nb\nc");
}

TEST_F(PaneWindow, SetCaretScrollsItIntoViewEvenWhereItAlreadyWas) {
  append_numbered_lines(1000);
  pane_->set_caret(0, 0);
  EXPECT_EQ(pane_->top_row(), 0);
  // The view is moved away while the caret stays at 0, so setting the same caret again must still
  // scroll back to row 0.
  pane_->scroll_to_row(500);
  pane_->set_caret(0, 0);
  EXPECT_EQ(pane_->top_row(), 0);
}

TEST_F(PaneWindow, GetTextGivesCrLfBreaks) {
  set_text(u"a\nb\n");
  // Each of the two breaks counts as CR LF: six units.
  EXPECT_EQ(send(WM_GETTEXTLENGTH), 6);
  wchar_t buffer[16] = {};
  EXPECT_EQ(send(WM_GETTEXT, 16, reinterpret_cast<LPARAM>(buffer)), 6);
  EXPECT_EQ(std::wstring(buffer), L"a\r\nb\r\n");
  // Room for three units holds two and the NUL; the pair is cut after its CR.
  EXPECT_EQ(send(WM_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer)), 2);
  EXPECT_EQ(std::wstring(buffer), L"a\r");
}

// WM_GETTEXT into rooms of every kind, held to what the multi-line edit
// control answers for the same text: the return value, the code units, the
// NUL after them and nothing written beyond it. The edit control cuts a
// CR LF pair after its CR when only that fits, and so does the pane.
struct GetTextCase {
  const char* name;
  WPARAM room;                // the caller's buffer in code units, its NUL included
  std::wstring_view written;  // before the NUL
};

// The same text in the pane's form and in the edit control's, where each break is CR LF: 8 units.
constexpr std::u16string_view kGetTextPane = u"ab\ncd\n";
constexpr std::wstring_view kGetTextEdit = L"ab\r\ncd\r\n";

// A room of n takes n - 1 units and a NUL; a room of 0 takes nothing at all. A room of 4 ends
// inside the first CR LF, so "ab\r" is written.
constexpr GetTextCase kGetTextCases[] = {
    {"NoRoomWritesNothing", 0, L""},
    {"RoomForTheNulOnly", 1, L""},
    {"RoomBeforeABreak", 3, L"ab"},
    {"RoomEndingInsideCrLfTakesTheCr", 4, L"ab\r"},
    {"RoomEndingAfterCrLf", 5, L"ab\r\n"},
    {"RoomEndingInsideTheLastCrLf", 8, L"ab\r\ncd\r"},
    {"ExactFit", 9, L"ab\r\ncd\r\n"},
    {"RoomLargerThanTheText", 16, L"ab\r\ncd\r\n"},
};

class PaneGetText : public PaneWindow, public ::testing::WithParamInterface<GetTextCase> {
 protected:
  // Fill for the buffer, so any unit the window writes beyond its room shows.
  static constexpr wchar_t kUntouched = L'#';
  // What `window` writes for WM_GETTEXT into the case's room, with the
  // units after that room left as they were.
  static std::wstring answer(HWND window, LRESULT& returned) {
    // 24 units, more than the largest room of 16, so writes past every room can be seen.
    std::wstring buffer(24, kUntouched);
    returned = SendMessageW(window, WM_GETTEXT, GetParam().room, reinterpret_cast<LPARAM>(buffer.data()));
    return buffer;
  }
};

TEST_P(PaneGetText, WritesWhatFitsAndItsNul) {
  const GetTextCase& c = GetParam();
  set_text(kGetTextPane);
  LRESULT returned = -1;
  const std::wstring buffer = answer(pane_->handle(), returned);
  EXPECT_EQ(returned, LRESULT(c.written.size()));
  EXPECT_EQ(std::wstring_view(buffer).substr(0, c.written.size()), c.written);
  // With room, the unit after the written ones is the NUL and all after it are still the fill;
  // with none, every unit must be untouched.
  if (c.room > 0) {
    EXPECT_EQ(buffer[c.written.size()], L'\0');
    EXPECT_EQ(buffer.find_first_not_of(kUntouched, c.written.size() + 1), std::wstring::npos);
  } else {
    EXPECT_EQ(buffer.find_first_not_of(kUntouched), std::wstring::npos);
  }
  // The length is the whole text's in CR LF form, whatever room the WM_GETTEXT had.
  EXPECT_EQ(send(WM_GETTEXTLENGTH), LRESULT(kGetTextEdit.size()));
}

TEST_P(PaneGetText, AnswersAsTheMultiLineEditControl) {
  // A message-only edit control holding the same text in CR LF form; the whole 24-unit buffers are
  // compared, fill included.
  HWND edit = CreateWindowExW(0, L"EDIT", std::wstring(kGetTextEdit).c_str(), ES_MULTILINE, 0, 0, 100, 100,
                              HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  set_text(kGetTextPane);
  LRESULT pane_returned = -1;
  LRESULT edit_returned = -1;
  EXPECT_EQ(answer(pane_->handle(), pane_returned), answer(edit, edit_returned));
  EXPECT_EQ(pane_returned, edit_returned);
  EXPECT_EQ(send(WM_GETTEXTLENGTH), SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0));
  DestroyWindow(edit);
}

INSTANTIATE_TEST_SUITE_P(Rooms, PaneGetText, ::testing::ValuesIn(kGetTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The multi-line edit control's messages, each answered by the pane as a
// real multi-line edit control of the pane's width answers it (lines short
// enough that neither wraps): every answer, the text and the selection after
// each.
struct EditMessage {
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
  const wchar_t* text = nullptr;  // given as lparam; for EM_GETLINE, none: lparam is the room
};

struct EditMessagesCase {
  const char* name;
  const wchar_t* start;  // set with WM_SETTEXT
  std::vector<EditMessage> messages;
};

// Cases cover reversed selections, all of the text (0, -1), a start of -1 that removes the
// selection, ends past the text, indexes between CR and LF's neighbours, wrapped-row queries with
// -1 for the selection's line, and EM_GETLINE with rooms of 16, 2 and 0.
const EditMessagesCase kEditMessagesCases[] = {
    {"SetTextPutsTheCaretAtTheStartUnmodifiedWithNothingToUndo", L"ab\r\ncd",
     {{EM_GETSEL, 0, 0}, {EM_CANUNDO, 0, 0}, {EM_GETMODIFY, 0, 0}, {WM_SETTEXT, 0, 0, L"x\r\n\r\ny"},
      {EM_GETSEL, 0, 0}, {EM_GETLINECOUNT, 0, 0}, {WM_SETTEXT, 0, 0, L""}, {EM_GETLINECOUNT, 0, 0}}},
    {"SetSelAndGetSelCountALineBreakAsTwo", L"ab\r\ncd\r\nef",
     {{EM_SETSEL, 1, 5}, {EM_GETSEL, 0, 0}, {EM_SETSEL, 6, 2}, {EM_GETSEL, 0, 0}, {EM_SETSEL, 0, -1},
      {EM_GETSEL, 0, 0}, {EM_SETSEL, WPARAM(-1), 0}, {EM_GETSEL, 0, 0}, {EM_SETSEL, 5, 100},
      {EM_GETSEL, 0, 0}, {EM_SETSEL, 4, 4}, {EM_GETSEL, 0, 0}}},
    {"ReplaceSelIsOneUndoStep", L"abc\r\nd",
     {{EM_SETSEL, 1, 2}, {EM_REPLACESEL, TRUE, 0, L"xy\r\nz"}, {EM_GETSEL, 0, 0}, {EM_CANUNDO, 0, 0},
      {EM_GETMODIFY, 0, 0}, {EM_UNDO, 0, 0}, {EM_GETSEL, 0, 0}}},
    {"ReplaceSelThatCannotBeUndone", L"abc",
     {{EM_SETSEL, 3, 3}, {EM_REPLACESEL, FALSE, 0, L"d"}, {EM_CANUNDO, 0, 0}, {EM_GETSEL, 0, 0}}},
    {"ModifyFlagSetAndCleared", L"abc",
     {{EM_GETMODIFY, 0, 0}, {EM_SETMODIFY, TRUE, 0}, {EM_GETMODIFY, 0, 0}, {EM_SETMODIFY, FALSE, 0},
      {EM_REPLACESEL, TRUE, 0, L"x"}, {EM_GETMODIFY, 0, 0}}},
    {"LineIndexesAndLengths", L"ab\r\ncde\r\n\r\nf",
     {{EM_GETLINECOUNT, 0, 0}, {EM_LINEINDEX, 0, 0}, {EM_LINEINDEX, 1, 0}, {EM_LINEINDEX, 2, 0},
      {EM_LINEINDEX, 3, 0}, {EM_LINEINDEX, 4, 0}, {EM_SETSEL, 5, 5}, {EM_LINEINDEX, WPARAM(-1), 0},
      {EM_LINELENGTH, 0, 0}, {EM_LINELENGTH, 2, 0}, {EM_LINELENGTH, 4, 0}, {EM_LINELENGTH, 9, 0},
      {EM_LINELENGTH, 11, 0}, {EM_LINELENGTH, 12, 0}, {EM_LINELENGTH, 40, 0}}},
    {"LineFromChar", L"ab\r\ncde\r\n\r\nf",
     {{EM_LINEFROMCHAR, 0, 0}, {EM_LINEFROMCHAR, 2, 0}, {EM_LINEFROMCHAR, 4, 0}, {EM_LINEFROMCHAR, 7, 0},
      {EM_LINEFROMCHAR, 9, 0}, {EM_LINEFROMCHAR, 11, 0}, {EM_LINEFROMCHAR, 12, 0}, {EM_LINEFROMCHAR, 50, 0},
      {EM_SETSEL, 4, 9}, {EM_LINEFROMCHAR, WPARAM(-1), 0}}},
    {"LineLengthOfTheSelectionsRows", L"abcd\r\nefgh",
     {{EM_SETSEL, 1, 2}, {EM_LINELENGTH, WPARAM(-1), 0}, {EM_SETSEL, 2, 8}, {EM_LINELENGTH, WPARAM(-1), 0},
      {EM_SETSEL, 3, 3}, {EM_LINELENGTH, WPARAM(-1), 0}}},
    {"GetLineCopiesWhatFits", L"ab\r\ncde\r\n\r\nf",
     {{EM_GETLINE, 1, 16}, {EM_GETLINE, 1, 2}, {EM_GETLINE, 0, 0}, {EM_GETLINE, 2, 16}, {EM_GETLINE, 3, 16},
      {EM_GETLINE, 9, 16}}},
    {"ScrollCaret", L"ab",
     {{EM_SETSEL, 1, 1}, {EM_SCROLLCARET, 0, 0}, {EM_GETSEL, 0, 0}}},
};

// Each answer is a string, so the pane's and the edit control's can be compared with one
// EXPECT_EQ.
class PaneEditMessages : public PaneWindow, public ::testing::WithParamInterface<EditMessagesCase> {
 protected:
  // Sends `m` and describes the answer: the returned value and what the
  // message wrote.
  static std::wstring answer(HWND window, const EditMessage& m) {
    if (m.message == EM_GETSEL) {
      // Marks a position EM_GETSEL did not write.
      DWORD start = 0xDEAD;
      DWORD end = 0xDEAD;
      const LRESULT returned =
          SendMessageW(window, m.message, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      return std::to_wstring(returned) + L" " + std::to_wstring(start) + L" " + std::to_wstring(end);
    }
    if (m.message == EM_GETLINE) {
      std::wstring buffer(24, L'#');
      // EM_GETLINE takes its room in the buffer's first unit, so the case's lparam goes there and
      // the buffer's address is sent.
      buffer[0] = static_cast<wchar_t>(m.lparam);
      const LRESULT returned = SendMessageW(window, m.message, m.wparam, reinterpret_cast<LPARAM>(buffer.data()));
      // Only as many units as returned are compared, because EM_GETLINE writes no NUL after the
      // line; a negative answer compares none.
      return std::to_wstring(returned) + L" " + buffer.substr(0, static_cast<std::size_t>(std::max<LRESULT>(returned, 0)));
    }
    // Messages that take text get the string as lparam; the rest get the case's number.
    const LPARAM lparam = m.text != nullptr ? reinterpret_cast<LPARAM>(m.text) : m.lparam;
    return std::to_wstring(SendMessageW(window, m.message, m.wparam, lparam));
  }
  static std::wstring whole_text(HWND window) {
    // One unit more than the length for the NUL; the string is then cut to the count WM_GETTEXT
    // returns.
    std::wstring text(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
  }
};

TEST_P(PaneEditMessages, AnswersAsTheMultiLineEditControl) {
  const EditMessagesCase& c = GetParam();
  // Given the pane's size and, below, its font, so any wrapping would agree; the cases' lines are
  // short enough not to wrap.
  HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN, 0, 0,
                              kPaneWidth, kPaneHeight, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  for (HWND window : {pane_->handle(), edit})
    EXPECT_EQ(SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.start)), TRUE);
  for (std::size_t i = 0; i < c.messages.size(); ++i) {
    const EditMessage& m = c.messages[i];
    // Numbers the message from 1 and names its code in hex, so a failure says which message of the
    // case differed.
    SCOPED_TRACE("message " + std::to_string(i + 1) + " (0x" + [&] {
      char hex[16];
      std::snprintf(hex, sizeof hex, "%X", m.message);
      return std::string(hex);
    }() + ")");
    EXPECT_EQ(answer(pane_->handle(), m), answer(edit, m));
    EXPECT_EQ(whole_text(pane_->handle()), whole_text(edit));
    // The selection is compared after every message, including those that do not answer with it.
    EXPECT_EQ(answer(pane_->handle(), {EM_GETSEL, 0, 0}), answer(edit, {EM_GETSEL, 0, 0}));
  }
  DestroyWindow(edit);
}

INSTANTIATE_TEST_SUITE_P(Messages, PaneEditMessages, ::testing::ValuesIn(kEditMessagesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaneWindow, EditMessagesCountWrappedRowsAsLines) {
  // Two hundred 'x's are wider than the 300-pixel pane, so the first line wraps into several rows.
  set_text(std::u16string(200, u'x') + u"\nab");
  const auto rows = text::Position(send(EM_GETLINECOUNT));
  EXPECT_GT(rows, 2);
  // In these messages a break counts two, so "a" is at 202 although it is at 201 in the document;
  // the last row is its own line.
  EXPECT_EQ(send(EM_LINEFROMCHAR, 202), rows - 1);
  EXPECT_EQ(send(EM_LINEINDEX, WPARAM(rows - 1)), 202);
  EXPECT_EQ(send(EM_LINELENGTH, 202), 2);
  // An index one past the last row has no line: -1.
  EXPECT_EQ(send(EM_LINEINDEX, WPARAM(rows)), -1);
  LRESULT row_lengths = 0;
  // Sums the length of each wrapped row of the long line, found from the row's first index; the
  // total is the 200 'x's, so no row counts its break.
  for (text::Position row = 0; row + 1 < rows; ++row) row_lengths += send(EM_LINELENGTH, send(EM_LINEINDEX, WPARAM(row)));
  EXPECT_EQ(row_lengths, 200);
}

TEST_F(PaneWindow, GetTextOfAnEmptyPaneIsEmpty) {
  wchar_t buffer[4] = {L'#', L'#', L'#', L'#'};
  EXPECT_EQ(send(WM_GETTEXTLENGTH), 0);
  // Even empty, the NUL is written, and only it.
  EXPECT_EQ(send(WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 0);
  EXPECT_EQ(buffer[0], L'\0');
  EXPECT_EQ(buffer[1], L'#');
}

// A caller asking for a few units of two million lines gets just those,
// and the length counts every break as two.
TEST_F(PaneWindow, GetTextOfTwoMillionLinesGivesTheUnitsAskedFor) {
  // The two million lines end each with a break, so every one counts its CR LF.
  append_numbered_lines(2'000'000);
  wchar_t buffer[11];
  EXPECT_EQ(send(WM_GETTEXT, 11, reinterpret_cast<LPARAM>(buffer)), 10);
  EXPECT_EQ(std::wstring(buffer), L"line 0\r\nli");
  LRESULT length = 0;
  // "line " is 5 units and CR LF 2, so each line counts its digits plus 7.
  for (int i = 0; i < 2'000'000; ++i) length += LRESULT(std::to_string(i).size()) + 7;  // "line ", CR LF
  EXPECT_EQ(send(WM_GETTEXTLENGTH), length);
}

TEST_F(PaneWindow, AClickPlacesTheCaretAndShiftClickExtends) {
  set_text(u"1000 0.05 3\n第2年收益=:1102.5");
  send(WM_LBUTTONDOWN, MK_LBUTTON, lparam_of(point_of(5)));
  send(WM_LBUTTONUP, 0, lparam_of(point_of(5)));
  EXPECT_EQ(caret(), 5);
  EXPECT_EQ(anchor(), 5);
  // Shift comes only from the MK_SHIFT flag of the message here; the keyboard state is not held.
  send(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, lparam_of(point_of(14)));
  send(WM_LBUTTONUP, 0, lparam_of(point_of(14)));
  EXPECT_EQ(anchor(), 5);
  EXPECT_EQ(caret(), 14);
}

TEST_F(PaneWindow, ADragSelectsFromThePress) {
  set_text(u"1000 0.05 3\n第2年收益=:1102.5");
  send(WM_LBUTTONDOWN, MK_LBUTTON, lparam_of(point_of(2)));
  // MK_LBUTTON marks the button as held, so the move extends the selection from the press at 2.
  send(WM_MOUSEMOVE, MK_LBUTTON, lparam_of(point_of(15)));
  send(WM_LBUTTONUP, 0, lparam_of(point_of(15)));
  EXPECT_EQ(anchor(), 2);
  EXPECT_EQ(caret(), 15);
  send(WM_MOUSEMOVE, 0, lparam_of(point_of(4)));
  EXPECT_EQ(caret(), 15);  // no longer selecting once released
}

TEST_F(PaneWindow, ADragBelowThePaneScrollsOnTheTimer) {
  append_numbered_lines(100);
  pane_->set_caret(0, 0);
  send(WM_LBUTTONDOWN, MK_LBUTTON, lparam_of(point_of(0)));
  // Twenty pixels below the pane's bottom, with the button held, so the view must scroll.
  send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, kPaneHeight + 20));
  const text::Position top = pane_->top_row();
  // Timer 1 scrolls the view one row on each tick while the pointer is below the pane; two ticks
  // move the top row by two.
  send(WM_TIMER, 1);
  send(WM_TIMER, 1);
  EXPECT_EQ(pane_->top_row(), top + 2);
  EXPECT_EQ(anchor(), 0);
  // The caret follows the pointer below the view, past the first line that was hidden below it.
  EXPECT_GT(caret(), pane_->editor().document().line_start(top + pane_->page_rows()));
  send(WM_LBUTTONUP, 0, MAKELPARAM(10, kPaneHeight + 20));
}

TEST_F(PaneWindow, ADoubleClickSelectsTheWordByTheEnginesRule) {
  set_text(u"1000 0.05 3");
  send(WM_LBUTTONDOWN, MK_LBUTTON, lparam_of(point_of(2)));
  send(WM_LBUTTONUP, 0, lparam_of(point_of(2)));
  // Windows sends down, up, then WM_LBUTTONDBLCLK in place of the second down; it selects the word
  // under position 2.
  send(WM_LBUTTONDBLCLK, MK_LBUTTON, lparam_of(point_of(2)));
  EXPECT_EQ(std::u16string(pane_->editor().selected_text()), u"1000");
  // A drag after it goes on by whole words.
  send(WM_MOUSEMOVE, MK_LBUTTON, lparam_of(point_of(7)));
  send(WM_LBUTTONUP, 0, lparam_of(point_of(7)));
  EXPECT_EQ(std::u16string(pane_->editor().selected_text()), u"1000 0.05");
}

TEST_F(PaneWindow, TheWheelScrollsBySystemsLinesAndTheHorizontalWheelNotAtAll) {
  append_numbered_lines(100);
  pane_->set_caret(0, 0);
  UINT lines = 3;
  // If the system setting cannot be read, `lines` keeps 3.
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  // A negative delta is a notch towards the user: the view moves down by the system's number of
  // lines.
  send(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  EXPECT_EQ(pane_->top_row(), text::Position(lines));
  send(WM_MOUSEHWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_EQ(pane_->top_row(), text::Position(lines));
  // Two half notches add up to one notch up, so partial deltas are kept until they make a whole
  // one.
  send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
  send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
  EXPECT_EQ(pane_->top_row(), 0);
}

TEST_F(PaneWindow, PageDownScrollsAPageAndMovesTheCaretAsFar) {
  append_numbered_lines(100);
  pane_->set_caret(0, 0);
  // One Page Down from the top moves the view and the caret's line by the same page_rows.
  key(VK_NEXT);
  EXPECT_EQ(pane_->top_row(), pane_->page_rows());
  EXPECT_EQ(pane_->editor().document().line_of(caret()), pane_->page_rows());
}

TEST_F(PaneWindow, TheCaretIsKeptInViewAtTheEndOfAnAppend) {
  append_numbered_lines(1000);
  // The appended lines each end with a break, leaving 1001 lines with the caret at the end of the
  // last, empty one.
  EXPECT_EQ(caret(), pane_->editor().document().size());
  // The view is scrolled just far enough that the last of the 1001 lines is on the page's last
  // row.
  EXPECT_EQ(pane_->top_row(), 1001 - pane_->page_rows());
}

// The vertical scroll bar's range maximum; with no wrapping it is the last row's index.
int scroll_maximum(HWND window) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE;
  GetScrollInfo(window, SB_VERT, &info);
  return info.nMax;
}

// A run's batches are drawn together at most every 200 ms: the first at
// once, the next on the timer or at the run's end.
TEST_F(PaneWindow, BatchesAfterTheFirstAreShownTogether) {
  append_numbered_lines(100);
  // The first batch is shown at once: 101 lines, rows 0 to 100.
  EXPECT_EQ(scroll_maximum(pane_->handle()), 100);
  append_numbered_lines(100);
  // The second batch leaves the scroll range as it was until the timer fires.
  EXPECT_EQ(scroll_maximum(pane_->handle()), 100);
  EXPECT_EQ(pane_->top_row(), 201 - pane_->page_rows());  // the view itself has followed
  // Timer 2 is the one that shows the batches held back.
  send(WM_TIMER, 2);
  EXPECT_EQ(scroll_maximum(pane_->handle()), 200);
  append_numbered_lines(100);
  // show_appended shows what is held back without waiting for the timer.
  pane_->show_appended();
  EXPECT_EQ(scroll_maximum(pane_->handle()), 300);
  pane_->empty();
  append_numbered_lines(10);
  // After empty() the range is at least a page less one, even with fewer lines than the page has
  // rows.
  EXPECT_EQ(scroll_maximum(pane_->handle()), std::max(10, pane_->page_rows() - 1));
}

TEST_F(PaneWindow, AppendedLinesFollowATextThatEndsWithoutABreak) {
  set_text(u"typed");
  append_numbered_lines(2);
  // A break is added before the first appended line, so it does not join "typed".
  EXPECT_EQ(text(), u"typed\nline 0\nline 1");
}

// A run's room, judged from its first batch, takes its later batches: the
// text never moves to a larger buffer, as it did at each step of growing.
TEST_F(PaneWindow, RoomExpectedFromTheFirstBatchTakesTheWholeRunInPlace) {
  constexpr std::size_t kBatch = 20'000;
  constexpr std::size_t kBatches = 10;
  // Lines of one width, "line 000000" on, each batch numbered on from the last.
  auto append_batch = [&](std::size_t first) {
    pane_->append_lines(
        kBatch, [](std::size_t) { return 11; },
        [first](std::size_t i, char16_t* out) {
          const std::string number = std::to_string(1'000'000 + first + i).substr(1);
          const std::string line = "line " + number;
          std::copy(line.begin(), line.end(), out);
          return line.size();
        });
  };
  append_batch(0);
  // Tells the pane after the first batch how many lines the whole run will bring.
  pane_->expect_lines(kBatch * kBatches);
  // The buffer is read after expect_lines, so only the nine later batches must leave it where it
  // is.
  const char16_t* buffer = pane_->text_view().data();
  for (std::size_t batch = 1; batch < kBatches; ++batch) append_batch(batch * kBatch);
  EXPECT_EQ(pane_->text_view().data(), buffer);
  const text::Document& document = pane_->editor().document();
  EXPECT_EQ(document.line_count(), text::Position(kBatch * kBatches + 1));
  // The last appended line, 199,999, holds its own number.
  EXPECT_EQ(document.copy(document.line_start(kBatch * kBatches - 1), 11), u"line 199999");
}

// A long line wraps into the rows text::Rows gives at the pane's width in
// the same font, and no row is wider than that.
TEST_F(PaneWindow, RowsWrapAsTheEngineDoesAtThePanesWidth) {
  std::u16string line;
  // Forty pieces of 13 units each, 520 in all on one line, far wider than the pane.
  for (int i = 1; i <= 40; ++i) {
    line += u"第";
    line += char16_t(u'0' + i % 10);
    line += u"年收益=:1050 ";
  }
  set_text(line);
  RECT client;
  GetClientRect(pane_->handle(), &client);
  // The engine's own measure with the pane's font, wrapped at the client width less a margin on
  // each side, gives the rows the pane should show.
  GdiMeasure measure;
  measure.set_font(font_);
  text::Rows rows(pane_->editor().document(), measure);
  const int margin = 4;
  rows.set_width(client.right - 2 * margin);
  // One rectangle for each row the line takes, in screen coordinates.
  const std::vector<RECT> shown = pane_->screen_rects_of(0, text::Position(line.size()));
  ASSERT_GT(rows.row_count(0), 3);
  ASSERT_EQ(text::Position(shown.size()), rows.row_count(0));
  POINT origin{0, 0};
  ClientToScreen(pane_->handle(), &origin);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const text::Rows::Range range = rows.row(0, text::Position(i));
    // Each row starts at the left margin, is as wide as its text measures, stays within the right
    // margin, and the rows follow each other at row_height from the top margin.
    EXPECT_EQ(shown[i].left - origin.x, margin) << "row " << i;
    EXPECT_EQ(shown[i].right - shown[i].left, int(measure.width(std::u16string_view(line).substr(
                                                  std::size_t(range.start), std::size_t(range.end - range.start)))))
        << "row " << i;
    EXPECT_LE(shown[i].right - origin.x, client.right - margin) << "row " << i;
    EXPECT_EQ(shown[i].top - origin.y, margin + int(i) * pane_->row_height()) << "row " << i;
  }
  // Drops the measure's use of the font before TearDown deletes it.
  measure.set_font(nullptr);
}

TEST_F(PaneWindow, ScreenRectsOfARangeOnePerRowInView) {
  set_text(u"ab\ncd\nef");
  // Positions 1 to 4 cover "b" with its break on the first row and "c" on the second: two
  // rectangles.
  EXPECT_EQ(pane_->screen_rects_of(1, 4).size(), 2u);  // b and its break, c
  EXPECT_EQ(pane_->screen_rects_of(2, 3).size(), 1u);  // a line break alone
  EXPECT_EQ(pane_->screen_rects_of(4, 4).size(), 1u);  // an empty range: its caret's row
  const RECT caret_box = pane_->screen_rect_of(4);
  const RECT empty = pane_->screen_rects_of(4, 4).front();
  EXPECT_EQ(empty.left, caret_box.left);
  EXPECT_EQ(empty.top, caret_box.top);
}

struct ThumbCase {
  const char* name;
  text::Position row;
};

// Rows either side of 65,536, where a 16-bit thumb position wraps to 0, and rows deep into the two
// million.
constexpr ThumbCase kThumbCases[] = {
    {"First", 0},
    {"Last16BitPosition", 65'535},
    {"First32BitPosition", 65'536},
    {"Middle", 1'000'000},
    {"NearTheEnd", 1'999'000},
};

class PaneThumb : public PaneWindow, public ::testing::WithParamInterface<ThumbCase> {};

// The thumb's position is read as 32 bits (SIF_TRACKPOS), never from the
// 16 bits WM_VSCROLL carries, so it lands on its row at 2,000,000 rows.
TEST_P(PaneThumb, LandsOnItsRowAmongTwoMillion) {
  append_numbered_lines(2'000'000);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  GetScrollInfo(pane_->handle(), SB_VERT, &info);
  EXPECT_EQ(info.nMax, 2'000'000);
  info.fMask = SIF_POS;
  // The scroll bar is given the full 32-bit row, while the message carries only its low 16 bits;
  // 65,536 sends 0, so landing on the row shows the message's value is not used.
  info.nPos = int(GetParam().row);
  SetScrollInfo(pane_->handle(), SB_VERT, &info, FALSE);
  send(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, GetParam().row & 0xFFFF));
  EXPECT_EQ(pane_->top_row(), GetParam().row);
  // A point near the top left of the client area lies on the top row, whose line must be the row
  // asked for, since the short lines do not wrap.
  const text::Position shown = pane_->position_at({10, 6});
  EXPECT_EQ(pane_->editor().document().line_of(shown), GetParam().row);
  info.fMask = SIF_POS;
  GetScrollInfo(pane_->handle(), SB_VERT, &info);
  // The scroll bar is left at the row the view landed on.
  EXPECT_EQ(info.nPos, GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Rows, PaneThumb, ::testing::ValuesIn(kThumbCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fuli
