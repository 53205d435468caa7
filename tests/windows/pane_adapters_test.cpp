// SPDX-License-Identifier: GPL-3.0-or-later
// The results pane's Win32 adapters, under Wine: the measure against GDI's
// own, the key chords by Windows' conventions, and the clipboard's CR LF
// line breaks.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "gdi_measure.h"
#include "key_chord.h"
#include "line_breaks.h"
#include "pane_clipboard.h"
#include "scroll_thumb.h"

namespace fuli {
namespace {

// Height −11 asks for a character height of 11 pixels rather than a cell height. The caller owns
// the returned font and must delete it, as TearDown does.
HFONT window_font() {
  return CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Microsoft Sans Serif");
}

// The reference width: GDI's extent of the run in whatever font is selected into `dc`. The
// char16_t units go to GetTextExtentPoint32W unchanged, since wchar_t is also 16-bit UTF-16 on
// Windows. Only the horizontal extent is used.
int gdi_width(HDC dc, std::u16string_view text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text.data()), int(text.size()), &size);
  return size.cx;
}

// One text to measure; `name` becomes the test's name through the instantiation's name generator.
struct MeasureCase {
  const char* name;
  std::u16string_view text;
};

// Digits alone, Latin letters with a ring and descenders, CJK alone, and CJK mixed with digits and
// punctuation as result lines hold them.
constexpr MeasureCase kMeasureCases[] = {
    {"Digits", u"1157.625"},
    {"LatinWithDescenders", u"Ågjy| total"},
    {"ResultLine", u"第1年收益=:1050"},
    {"ChineseOnly", u"年月日总计收益"},
    {"TotalLine", u"3年总计收益=:3310.125"},
};

// Before each case the font is handed to the measure. Afterwards it is detached before the HFONT
// is deleted, so the measure is never left pointing at a deleted font.
class MeasureWidth : public ::testing::TestWithParam<MeasureCase> {
 protected:
  void SetUp() override {
    font_ = window_font();
    measure_.set_font(font_);
  }
  void TearDown() override {
    measure_.set_font(nullptr);
    DeleteObject(font_);
  }
  HFONT font_ = nullptr;
  GdiMeasure measure_;
};

// Uniscribe applies the font's kerning, which GDI's extent leaves out: a
// pixel in eight characters at most.
TEST_P(MeasureWidth, IsGdisExtentOfTheSameText) {
  const std::u16string_view text = GetParam().text;
  // (size + 7) / 8 is size/8 rounded up. "Digits" (8 units) may differ by 1 pixel, and "TotalLine"
  // (16 units) by 2.
  const int kerning = int(text.size() + 7) / 8;
  EXPECT_NEAR(measure_.width(text), gdi_width(measure_.dc(), text), kerning);
  // Both widths being zero would pass the near check, so a positive width is required as well.
  EXPECT_GT(measure_.width(text), 0);
}

// Every text here lies in the basic plane, so each code unit is one whole character. A single
// character has no kerning, so its advance must equal GDI's extent exactly.
TEST_P(MeasureWidth, EachAdvanceIsGdisExtentOfThatCharacter) {
  for (const char16_t c : GetParam().text)
    EXPECT_EQ(measure_.advance(c), gdi_width(measure_.dc(), {&c, 1})) << "U+" << std::hex << int(c);
}

INSTANTIATE_TEST_SUITE_P(Texts, MeasureWidth, ::testing::ValuesIn(kMeasureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// No font is set here, and an empty run still measures 0.
TEST(MeasureWidthOf, AnEmptyRunIsNothingWide) {
  GdiMeasure measure;
  EXPECT_EQ(measure.width(u""), 0);
}

// A char32_t beyond the basic plane is measured as its UTF-16 surrogate pair, so its advance
// equals the width of the two-unit string.
TEST(MeasureWidthOf, ACharacterBeyondTheBasicPlaneIsMeasuredAsItsPair) {
  GdiMeasure measure;
  EXPECT_EQ(measure.advance(U'\U0001F600'), measure.width(u"\U0001F600"));
  EXPECT_GT(measure.advance(U'\U0001F600'), 0);
}

// An empty `command` covers both chord_of giving no chord and command_for finding no command. The
// test below does not tell the two apart.
struct ChordCase {
  const char* name;
  UINT key;
  unsigned modifiers;
  std::optional<text::Command> command;  // nothing: no chord, or no command on it
};

using enum text::Command;
// Short local names for the modifier bits, so the table rows stay on one line.
constexpr unsigned kShift = text::kShift, kControl = text::kControl, kAlt = text::kAlt;

// Ctrl+Alt is how Windows reports AltGr, so those chords give no command and the key types its
// character. Tab, plain letters and Ctrl+K give none under the Windows convention.
const ChordCase kChordCases[] = {
    {"CtrlLeftMovesAWordBack", VK_LEFT, kControl, MovePreviousWord},
    {"CtrlShiftRightSelectsAWord", VK_RIGHT, kControl | kShift, SelectNextWord},
    {"ShiftEndSelectsToTheRowsEnd", VK_END, kShift, SelectEndOfLine},
    {"CtrlEndGoesToTheTextsEnd", VK_END, kControl, MoveEndOfDocument},
    {"CtrlBackspaceDeletesTheWordBefore", VK_BACK, kControl, DeleteStartOfWord},
    {"CtrlDeleteDeletesTheWordAfter", VK_DELETE, kControl, DeleteEndOfWord},
    {"AltBackspaceUndoes", VK_BACK, kAlt, Undo},
    {"CtrlYRedoes", 'Y', kControl, Redo},
    {"CtrlZUndoes", 'Z', kControl, Undo},
    {"ShiftInsertPastes", VK_INSERT, kShift, Paste},
    {"ShiftDeleteCuts", VK_DELETE, kShift, Cut},
    {"CtrlInsertCopies", VK_INSERT, kControl, Copy},
    {"EnterStartsALine", VK_RETURN, 0, InsertLineBreak},
    {"PageDownMovesAPage", VK_NEXT, 0, MoveNextPage},
    {"ShiftPageUpSelectsAPage", VK_PRIOR, kShift, SelectPreviousPage},
    {"AltGrQTypesInstead", 'Q', kControl | kAlt, std::nullopt},
    {"AltGrVIsNoPaste", 'V', kControl | kAlt, std::nullopt},
    {"AltGrBackspaceIsNoCommand", VK_BACK, kControl | kAlt, std::nullopt},
    {"TabIsTheWindows", VK_TAB, 0, std::nullopt},
    {"CtrlKDeletesNothingOnWindows", 'K', kControl, std::nullopt},
    {"APlainLetterIsTyped", 'Q', 0, std::nullopt},
};

class KeyChord : public ::testing::TestWithParam<ChordCase> {};

TEST_P(KeyChord, RunsWindowsCommand) {
  const ChordCase& c = GetParam();
  // The lookup runs in two stages: key and modifiers to a chord, then the chord to a command under
  // the Windows convention. A missing chord skips the second stage.
  const std::optional<text::Chord> chord = chord_of(c.key, c.modifiers);
  const std::optional<text::Command> command =
      chord ? text::command_for(text::Convention::Windows, *chord) : std::nullopt;
  EXPECT_EQ(command, c.command);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyChord, ::testing::ValuesIn(kChordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// AltGr, with or without Shift, stops at the first stage: chord_of itself gives nothing, not just
// a chord without a command.
TEST(KeyChordOf, AltGrGivesNoChordAtAll) {
  EXPECT_EQ(chord_of(VK_LEFT, kControl | kAlt), std::nullopt);
  EXPECT_EQ(chord_of(VK_LEFT, kControl | kAlt | kShift), std::nullopt);
}

// The same text in both forms, CR LF on the clipboard and bare '\n' in the pane.
struct BreaksCase {
  const char* name;
  std::u16string_view windows;  // as the clipboard holds it
  std::u16string_view plain;    // as the pane holds it
};

// Cases cover breaks between lines, empty lines (each keeps its break), and a line with no break,
// which passes through unchanged.
constexpr BreaksCase kWriteCases[] = {
    {"EachBreakIsCrLf", u"a\r\nb\r\nc", u"a\nb\nc"},
    {"EmptyLinesKeepTheirBreaks", u"\r\n\r\na\r\n", u"\n\na\n"},
    {"NoBreak", u"第1年收益=:1050", u"第1年收益=:1050"},
};

class ClipboardWrite : public ::testing::TestWithParam<BreaksCase> {};

// Every '\n' becomes "\r\n", so "a\nb\nc" becomes "a\r\nb\r\nc".
TEST_P(ClipboardWrite, WritesCrLf) { EXPECT_EQ(with_crlf_breaks(GetParam().plain), GetParam().windows); }

// Through the system clipboard itself: what is written is CR LF text, and
// it reads back as it is held (the engine's paste makes each break the
// pane's).
TEST_P(ClipboardWrite, GoesThroughTheSystemClipboardBothWays) {
  // A message-only window (HWND_MESSAGE) serves as the clipboard's owner; it is never shown.
  HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  PaneClipboard clipboard(owner);
  clipboard.write(GetParam().plain);
  ASSERT_TRUE(OpenClipboard(owner));
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(data, nullptr);
  // CF_UNICODETEXT data ends in a NUL, so the string is built up to it. The copy is taken while
  // the memory is locked.
  const std::u16string held(static_cast<const char16_t*>(GlobalLock(data)));
  GlobalUnlock(data);
  // The clipboard is closed again before the pane's own read, so the test keeps it open only while
  // copying.
  CloseClipboard();
  EXPECT_EQ(held, GetParam().windows);
  // The read gives back what the clipboard holds, CR LF included. Turning breaks into '\n' is left
  // to the engine's paste.
  EXPECT_EQ(clipboard.read(), GetParam().windows);
  DestroyWindow(owner);
}

INSTANTIATE_TEST_SUITE_P(Breaks, ClipboardWrite, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The vertical scroll state before and after a change, and whether the thumb's pixels should
// differ.
struct ThumbCase {
  const char* name;
  int max_before, page_before, position_before;
  int max_after, page_after, position_after;
  bool moves;
};

// A track of 300 pixels with a shortest thumb of 16.
constexpr ThumbCase kThumbCases[] = {
    {"ALineAddedAmongTwoMillion", 2'000'000, 28, 0, 2'000'001, 28, 0, false},
    {"APageDownAmongTwoMillion", 2'000'000, 28, 0, 2'000'000, 28, 28, false},
    {"AJumpAmongTwoMillion", 2'000'000, 28, 0, 2'000'000, 28, 1'000'000, true},
    {"APageDownAmongAHundred", 99, 28, 0, 99, 28, 28, true},
    {"ALineAddedAmongAHundredShrinksTheThumbAPixel", 99, 28, 0, 100, 28, 0, true},
    {"ALineAddedToTheShortestThumbAtTheTop", 999, 28, 0, 1000, 28, 0, false},
    {"ALineAddedAmongTwentyShrinksTheThumb", 19, 10, 0, 20, 10, 0, true},
    {"AFullPaneTurnsTheBarOn", 27, 28, 0, 28, 28, 0, true},
    {"TheBarStaysOffWhileAllFits", 10, 28, 0, 20, 28, 0, false},
    {"AtTheBottomALineAddedKeepsTheThumbDown", 2'000'000, 28, 1'999'973, 2'000'001, 28, 1'999'974, false},
};

class ScrollThumb : public ::testing::TestWithParam<ThumbCase> {};

// The bar's range is 0..max, so max 99 is 100 rows. A 28-row page then covers 28% of the 300-pixel
// track, 84 pixels; at 101 rows it is about 83. Among two million rows the thumb stays at its
// 16-pixel minimum, and a page's move is far below a pixel. Max 27 with a page of 28 fits
// entirely, so no bar shows.
TEST_P(ScrollThumb, MovesOnlyWhenItsPixelsWould) {
  const ThumbCase& c = GetParam();
  // Field order is cbSize, fMask, nMin, nMax, nPage, nPos, nTrackPos; the minimum and track
  // position stay 0.
  SCROLLINFO before{sizeof(SCROLLINFO), SIF_ALL, 0, c.max_before, UINT(c.page_before), c.position_before, 0};
  SCROLLINFO after{sizeof(SCROLLINFO), SIF_ALL, 0, c.max_after, UINT(c.page_after), c.position_after, 0};
  // A 300-pixel track with a 16-pixel shortest thumb, as the table's cases assume.
  EXPECT_EQ(thumb_moves(before, after, 300, 16), c.moves);
}

INSTANTIATE_TEST_SUITE_P(Changes, ScrollThumb, ::testing::ValuesIn(kThumbCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fuli
