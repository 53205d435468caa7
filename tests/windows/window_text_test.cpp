// SPDX-License-Identifier: GPL-3.0-or-later
// The Win32 window's text rules that need no display: the save dialog's
// extension rule, filter list, path buffer and failure messages, the range
// Ctrl+Backspace deletes, the error box's shortening, and the conversions
// between the commands' code page 936 and the controls' UTF-16.
#include <gtest/gtest.h>

#include <cderr.h>

#include <string>

#include "error_box.h"
#include "save_dialog.h"
#include "wide_text.h"
#include "word_deletion.h"

namespace fuli {
namespace {

// An extension counts only in the last path component, after either kind of separator, and a
// trailing dot alone counts as one. The default is appended with its own letter case, and an empty
// default leaves the path as it is.
TEST(DefaultExtension, AppendedOnlyWhenTheNameHasNoExtension) {
  const struct {
    const wchar_t* path;
    const wchar_t* expected;
  } cases[] = {
      {L"C:\\out\\result", L"C:\\out\\result.TXT"},
      {L"C:\\out\\other.csv", L"C:\\out\\other.csv"},
      {L"C:\\out\\result.txt", L"C:\\out\\result.txt"},  // its own letter case stays
      {L"C:\\out\\name.", L"C:\\out\\name."},
      {L"C:\\a.b\\name", L"C:\\a.b\\name.TXT"},          // a dot in a folder does not count
      {L"C:/a.b/name", L"C:/a.b/name.TXT"},
      {L"C:\\结果\\复利", L"C:\\结果\\复利.TXT"},
      {L"name", L"name.TXT"},
  };
  for (const auto& c : cases) EXPECT_EQ(with_default_extension(c.path, L"TXT"), c.expected) << c.path;
  EXPECT_EQ(with_default_extension(L"C:\\out\\result", L""), L"C:\\out\\result");
}

// The expected list is 12 characters: "*.TXT", a zero, "*.TXT" and a zero. The string's terminator
// supplies the second zero that ends the list.
TEST(DialogFilter, BarsBecomeZerosAndASecondZeroEndsTheList) {
  const std::wstring list = dialog_filter(L"*.TXT|*.TXT");
  EXPECT_EQ(list, std::wstring(L"*.TXT\0*.TXT\0", 12));
  // c_str() adds the list's final zero.
  EXPECT_EQ(list.c_str()[12], L'\0');
}

// Whatever the proposal's length, the buffer is 32768 wide characters. A proposal of up to
// kSavePathBuffer - 1 characters fits with its terminating zero, so it comes back unchanged.
TEST(SaveDialogPath, TheProposedPathIsGivenWholeUpToTheLongestPathWindowsAllows) {
  for (const std::size_t length : {std::size_t{0}, std::size_t{259}, std::size_t{260}, std::size_t{300},
                                   kSavePathBuffer - 1}) {
    const std::wstring proposed(length, L'x');
    const std::wstring buffer = dialog_path_buffer(proposed);
    ASSERT_EQ(buffer.size(), std::size_t{32768}) << length;
    EXPECT_EQ(buffer.substr(0, buffer.find(L'\0')), proposed) << length;
  }
  // Longer than any path: no proposal rather than a cut one.
  const std::wstring buffer = dialog_path_buffer(std::wstring(kSavePathBuffer, L'x'));
  // At kSavePathBuffer characters the zero would no longer fit, so the buffer must start with a
  // zero.
  EXPECT_EQ(buffer.find(L'\0'), std::size_t{0});
}

// The two errors the dialog names get their own wording. Other common dialog codes are shown as
// four hex digits.
TEST(SaveDialogFailure, EveryFailureHasAClearMessage) {
  const struct {
    unsigned long code;
    const char* message;
  } cases[] = {
      {FNERR_BUFFERTOOSMALL,
       "The save dialog could not give the path: it is longer than the 32767 characters a path may have."},
      {FNERR_INVALIDFILENAME, "The save dialog could not take the file name: it is not a valid path."},
      {CDERR_DIALOGFAILURE, "The save dialog failed (common dialog error 0xFFFF)."},
      {CDERR_MEMALLOCFAILURE, "The save dialog failed (common dialog error 0x0009)."},
  };
  for (const auto& c : cases) EXPECT_EQ(save_dialog_failure_message(c.code), c.message) << c.code;
}

// Neither 1000 characters nor 20 line breaks reach the shortening limits.
TEST(ErrorBoxText, ShortTextsStayWhole) {
  for (const std::wstring& text : {std::wstring(), std::wstring(L"'' is not a valid integer value."),
                                   std::wstring(1000, L'x'), std::wstring(20, L'\n')})
    EXPECT_EQ(shortened_for_box(text), text);
}

// The text is 1 + 1200 + 31 = 1232 characters. The box shows the first 500, " … ", then the last
// 500, so 232 are dropped.
TEST(ErrorBoxText, ALongTextKeepsItsHeadAndTail) {
  const std::wstring text = L"'" + std::wstring(600, L'1') + std::wstring(600, L'2') + L"' is not a valid integer value.";
  const std::wstring shown = shortened_for_box(text);
  EXPECT_EQ(shown, text.substr(0, 500) + L" … " + text.substr(text.size() - 500));
}

TEST(ErrorBoxText, ManyLinesKeepAboutTwelveAtEachEnd) {
  std::wstring text;
  for (int i = 1; i <= 40; ++i) text += std::to_wstring(i) + L"\n";
  const std::wstring shown = shortened_for_box(text);
  std::wstring head;
  for (int i = 1; i <= 11; ++i) head += std::to_wstring(i) + L"\n";
  head += L"12";
  std::wstring tail;
  for (int i = 30; i <= 40; ++i) tail += std::to_wstring(i) + L"\n";
  EXPECT_EQ(shown, head + L" … " + tail);
}

TEST(ErrorBoxText, ANulIsShownAsABlankAndTheTextAfterItStays) {
  // The length 36 is passed so that the string keeps the zero and the text after it; without it,
  // the constructor would stop at the zero.
  const std::wstring text(L"'12\0x' is not a valid integer value.", 36);
  EXPECT_EQ(shortened_for_box(text), L"'12 x' is not a valid integer value.");
}

// The pair sits at units 499 and 500, so a 500-unit head would end on its high surrogate. The
// expected head stops at 499, just before the pair.
TEST(ErrorBoxText, ACutNeverSplitsASurrogatePair) {
  // U+1F600 as a pair, placed where the head's cut falls.
  const std::wstring text = std::wstring(499, L'a') + L"\xD83D\xDE00" + std::wstring(1000, L'b');
  const std::wstring shown = shortened_for_box(text);
  EXPECT_EQ(shown.substr(0, 502), std::wstring(499, L'a') + L" … ");
}

// [first, last) are UTF-16 offsets. With a caret, "abc def.ghi" at 11 gives 8..11, removing "ghi".
// In "a 😀" the caret at 4 removes both units, 2..4. A selection is returned as it is.
TEST(WordDeletion, CtrlBackspaceDeletesTheWordBeforeTheCaretOrTheSelection) {
  const struct {
    const char* name;
    std::u16string_view text;
    std::size_t selection_start, selection_end;
    std::size_t first, last;
  } cases[] = {
      {"a word", u"abc def.ghi", 11, 11, 8, 11},
      {"a run of separators", u"abc def.", 8, 8, 7, 8},
      {"the word before a separator", u"abc def", 7, 7, 4, 7},
      {"the blanks after a word go with it", u"abc ", 4, 4, 0, 4},
      {"a caret inside a word: from its start", u"abc def", 5, 5, 4, 5},
      {"Chinese", u"年 月月", 4, 4, 2, 4},
      {"a surrogate pair whole", u"a 😀", 4, 4, 2, 4},
      {"a number's decimals", u"1000.50", 7, 7, 5, 7},
      {"nothing at the start", u"abc", 0, 0, 0, 0},
      {"nothing in an empty box", u"", 0, 0, 0, 0},
      {"a selection alone", u"1000.50", 3, 6, 3, 6},
  };
  for (const auto& c : cases) {
    const DeletionRange range = word_deletion_range(c.text, c.selection_start, c.selection_end);
    EXPECT_EQ(range.first, c.first) << c.name;
    EXPECT_EQ(range.last, c.last) << c.name;
  }
}

// Each case is checked in both directions. The byte literals are split so a following '1' is not
// read as part of the hex escape, and the wide literal below is split for the same reason before
// 'b'.
TEST(WideText, CodePage936BothWays) {
  const struct {
    std::string gbk;
    std::wstring wide;
  } cases[] = {
      {"", L""},
      {"\xB5\xDA" "1\xC4\xEA\xCA\xD5\xD2\xE6=:1050", L"第1年收益=:1050"},
      {"\xD4\xC2\xC8\xD5", L"月日"},
      {"\xAA\xA1", L"\xE000"},  // the user-defined area, as Windows maps it
      {"\x80", L"\x20AC"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gbk_to_wide(c.gbk), c.wide);
    EXPECT_EQ(wide_to_gbk(c.wide), c.gbk);
  }
  // What code page 936 cannot hold becomes "?".
  EXPECT_EQ(wide_to_gbk(L"a\xD83D\xDE00" L"b"), "a?b");
}

}  // namespace
}  // namespace fuli
