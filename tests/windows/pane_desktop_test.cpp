// SPDX-License-Identifier: GPL-3.0-or-later
// The results pane on a desktop (a virtual X display under Wine), tried from
// outside: compositions made through Wine's own input method with IMM32's
// calls, which send the pane the messages a user's input method sends, and
// the context menu opened by Shift+F10, the Menu key and the right button,
// its items read from the open menu and chosen by their mnemonics as a user
// types them.
#include <gtest/gtest.h>

#include <windows.h>

#include <imm.h>

#include <memory>
#include <string>
#include <vector>

#include "edit_menu.h"
#include "results_pane.h"

// imm32.dll's, which MinGW's imm.h does not declare: it sends the context's
// window WM_IME_REQUEST, as an input method asks.
extern "C" LRESULT WINAPI ImmRequestMessageW(HIMC context, WPARAM request, LPARAM data);

namespace fuli {
namespace {

// Runs every message already queued for the thread, with TranslateMessage turning key messages
// into characters, so focus changes, input-method messages and menu commands reach the pane before
// a test reads its state; it returns as soon as the queue is empty and never waits.
void pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Gives each test a visible top-level window holding the pane at 10,10 and 300 by 200 pixels, in
// an 11 pixel Tahoma font, with keyboard focus and an open input context, so IMM32's calls on that
// context reach the pane.
class PaneOnADesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = CreateWindowW(L"STATIC", L"pane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                         nullptr, nullptr);
    // A failed ASSERT here ends SetUp early, but TearDown still runs, which is why it checks each
    // handle before releasing it.
    ASSERT_NE(top_, nullptr) << "no window: is there an X display?";
    pane_ = std::make_unique<ResultsPane>(top_, 1);
    font_ = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
    // The composition font test expects this exact height and face, so the pane must hand the
    // input method the font it was given here.
    SendMessageW(pane_->handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    MoveWindow(pane_->handle(), 10, 10, 300, 200, TRUE);
    // Focus is set and its messages pumped before ImmGetContext, so the context taken is the one
    // belonging to the focused pane.
    SetForegroundWindow(top_);
    SetFocus(pane_->handle());
    pump();
    context_ = ImmGetContext(pane_->handle());
    ASSERT_NE(context_, nullptr) << "no input context";
    // Opening the context lets ImmSetCompositionStringW take effect in compose.
    ImmSetOpenStatus(context_, TRUE);
  }
  // The context is released while the pane's window still exists, and the font is deleted only
  // after both windows are gone. Shift is cleared because a PaneMenu test can fail between
  // hold_shift(true) and hold_shift(false), which would leave Shift held in the thread's keyboard
  // state for later tests.
  void TearDown() override {
    if (context_ != nullptr) ImmReleaseContext(pane_->handle(), context_);
    pane_.reset();
    if (top_ != nullptr) DestroyWindow(top_);
    if (font_ != nullptr) DeleteObject(font_);
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_SHIFT] = 0;
    SetKeyboardState(state);
  }

  // Replaces the whole document with `text`, then sets the selection from `anchor` to `caret`;
  // equal values give a bare caret.
  void load(std::u16string_view text, text::Position caret, text::Position anchor) {
    pane_->replace_as_user(0, pane_->editor().document().size(), text);
    pane_->set_caret(caret, anchor);
    pump();
  }
  std::u16string text() const { return pane_->editor().document().text(); }
  // What the input method composes, as a user's keys would make it.
  void compose(const wchar_t* preedit) {
    // Sets the composition string alone, with no reading string; the length is in bytes, so
    // "zhong" passes 10.
    ASSERT_TRUE(ImmSetCompositionStringW(context_, SCS_SETSTR, const_cast<wchar_t*>(preedit),
                                         DWORD(wcslen(preedit) * sizeof(wchar_t)), nullptr, 0));
    pump();
  }
  // `how` is CPS_COMPLETE to commit the composition as text or CPS_CANCEL to drop it.
  void finish(DWORD how) {
    ImmNotifyIME(context_, NI_COMPOSITIONSTR, how, 0);
    pump();
  }
  // The system caret's position, in the pane's client coordinates.
  POINT caret_client() const {
    POINT caret;
    GetCaretPos(&caret);
    return caret;
  }
  RECT caret_box() {
    // screen_rect_of answers in screen coordinates; MapWindowPoints treats the RECT as its two
    // corner POINTs to bring it into client coordinates, the frame the composition form uses.
    RECT box = pane_->screen_rect_of(pane_->editor().caret());
    MapWindowPoints(nullptr, pane_->handle(), reinterpret_cast<POINT*>(&box), 2);
    return box;
  }

  HWND top_ = nullptr;
  std::unique_ptr<ResultsPane> pane_;
  HFONT font_ = nullptr;
  HIMC context_ = nullptr;
};

TEST_F(PaneOnADesktop, APreeditShowsAtTheCaretAndItsResultIsOneUndoStep) {
  // Caret 4 is the end of the first line.
  load(u"1050\n1102.5", 4, 4);
  const RECT caret = caret_box();
  const LONG caret_x = caret_client().x;
  compose(L"zhong");
  EXPECT_EQ(text(), u"1050\n1102.5");  // only shown, not yet in the text
  EXPECT_GT(caret_client().x, caret_x);  // the caret is in the pre-edit

  COMPOSITIONFORM composition{};
  ASSERT_TRUE(ImmGetCompositionWindow(context_, &composition));
  EXPECT_EQ(composition.dwStyle, DWORD{CFS_POINT | CFS_FORCE_POSITION});
  EXPECT_EQ(composition.ptCurrentPos.x, caret.left);
  EXPECT_EQ(composition.ptCurrentPos.y, caret.top);
  CANDIDATEFORM candidates{};
  ASSERT_TRUE(ImmGetCandidateWindow(context_, 0, &candidates));
  EXPECT_EQ(candidates.dwStyle, DWORD{CFS_EXCLUDE});
  EXPECT_EQ(candidates.rcArea.top, caret.top);
  EXPECT_EQ(candidates.rcArea.bottom, caret.bottom);
  LOGFONTW font{};
  ASSERT_TRUE(ImmGetCompositionFontW(context_, &font));
  EXPECT_EQ(font.lfHeight, -11);
  EXPECT_STREQ(font.lfFaceName, L"Tahoma");

  // The query is in screen coordinates, unlike the composition form, so character 0 of the
  // composition must sit where document position 4 does.
  IMECHARPOSITION position{};
  position.dwSize = sizeof position;
  position.dwCharPos = 0;
  ASSERT_NE(ImmRequestMessageW(context_, IMR_QUERYCHARPOSITION, reinterpret_cast<LPARAM>(&position)), 0);
  const RECT on_screen = pane_->screen_rect_of(4);
  EXPECT_EQ(position.pt.x, on_screen.left);
  EXPECT_EQ(position.pt.y, on_screen.top);

  finish(CPS_COMPLETE);
  EXPECT_EQ(text(), u"1050zhong\n1102.5");
  // 9 is 4 plus the five letters of "zhong".
  EXPECT_EQ(pane_->editor().caret(), 9);
  EXPECT_EQ(caret_client().x, caret_box().left);
  // A single Undo removes the entire result, so the committed composition counts as one step.
  pane_->run(text::Command::Undo);
  EXPECT_EQ(text(), u"1050\n1102.5");
}

TEST_F(PaneOnADesktop, ACancelledCompositionLeavesTheTextAsItWas) {
  // Caret 7 is inside the second line; cancelling must keep both the index and the pixel position.
  load(u"1050\n1102.5", 7, 7);
  const POINT caret = caret_client();
  compose(L"xy");
  finish(CPS_CANCEL);
  EXPECT_EQ(text(), u"1050\n1102.5");
  EXPECT_EQ(pane_->editor().caret(), 7);
  EXPECT_EQ(caret_client().x, caret.x);
}

TEST_F(PaneOnADesktop, LeavingThePaneKeepsWhatWasComposed) {
  load(u"1050", 4, 4);
  compose(L"nian");
  // Losing focus commits the pre-edit rather than dropping it.
  SetFocus(top_);
  pump();
  EXPECT_EQ(text(), u"1050nian");
}

TEST_F(PaneOnADesktop, AClickElsewhereKeepsWhatWasComposedWhereItWas) {
  load(u"1050\n1102.5", 4, 4);
  const RECT target = caret_box();
  compose(L"nian");
  // Position 7 is taken while the pre-edit is shown but not yet in the text, so it still means the
  // place after "11" on the second line.
  const RECT second_line = pane_->screen_rect_of(7);
  POINT click{second_line.left, (second_line.top + second_line.bottom) / 2};
  ScreenToClient(pane_->handle(), &click);
  SendMessageW(pane_->handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(click.x, click.y));
  SendMessageW(pane_->handle(), WM_LBUTTONUP, 0, MAKELPARAM(click.x, click.y));
  pump();
  EXPECT_EQ(text(), u"1050nian\n1102.5");
  EXPECT_EQ(pane_->editor().caret(), 11);  // the clicked place, after the inserted text
  EXPECT_NE(caret_box().top, target.top);
}

TEST_F(PaneOnADesktop, AResultReplacesTheSelection) {
  // Selecting 6 to 9 takes "102" out of "1102.5".
  load(u"1050\n1102.5", 6, 9);
  compose(L"zhong");
  EXPECT_EQ(text(), u"1050\n1.5");  // the composition took the selection's place
  finish(CPS_COMPLETE);
  EXPECT_EQ(text(), u"1050\n1zhong.5");
  // Two Undos are needed: the first removes the result, and the second restores the selection that
  // the composition replaced.
  pane_->run(text::Command::Undo);
  EXPECT_EQ(text(), u"1050\n1.5");
  pane_->run(text::Command::Undo);
  EXPECT_EQ(text(), u"1050\n1102.5");
}

TEST_F(PaneOnADesktop, TheDocumentFeedIsTheCaretsLine) {
  // Caret 8 is three characters into the line "1102.5", which starts at 5.
  load(u"1050\n1102.5\n总计", 8, 8);
  // A first request with no buffer returns the size needed; the second request, with dwSize set,
  // fills the buffer and must return that same size.
  const LRESULT size = ImmRequestMessageW(context_, IMR_DOCUMENTFEED, 0);
  ASSERT_GT(size, LRESULT(sizeof(RECONVERTSTRING)));
  std::vector<BYTE> bytes(static_cast<std::size_t>(size));
  auto* form = reinterpret_cast<RECONVERTSTRING*>(bytes.data());
  form->dwSize = DWORD(size);
  ASSERT_EQ(ImmRequestMessageW(context_, IMR_DOCUMENTFEED, reinterpret_cast<LPARAM>(form)), size);
  const auto* line = reinterpret_cast<const char16_t*>(bytes.data() + form->dwStrOffset);
  EXPECT_EQ(std::u16string(line, form->dwStrLen), u"1102.5");
  // The offset is counted in bytes within the line: 3 characters of 2 bytes each.
  EXPECT_EQ(form->dwCompStrOffset, 3 * sizeof(char16_t));
}

// ---- the context menu ----

// What the open menu showed, and the mnemonic typed into it.
struct MenuVisit {
  bool seen = false;
  std::vector<std::pair<std::wstring, bool>> items;  // text, enabled
  wchar_t key = 0;
};
// Global because a TIMERPROC receives no user data; it points at open_with's local only while that
// call runs.
MenuVisit* visit = nullptr;

// Runs on the thread timer while the menu's own message loop holds open_with's SendMessageW. Until
// a visible popup-menu window (class "#32768") exists, it returns and the timer fires again 50 ms
// later; once the window is found, the timer is killed so the callback acts only once. Separators
// are skipped, and an item counts as enabled when MF_GRAYED is clear. A posted mnemonic character
// chooses an item as typed keys would, and a zero key closes the menu with no choice.
void CALLBACK choose_in_menu(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND menu_window = FindWindowW(L"#32768", nullptr);
  if (menu_window == nullptr || !IsWindowVisible(menu_window)) return;
  KillTimer(nullptr, timer);
  visit->seen = true;
  const auto menu = reinterpret_cast<HMENU>(SendMessageW(menu_window, MN_GETHMENU, 0, 0));
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t item_text[64] = {};
    GetMenuStringW(menu, UINT(i), item_text, 64, MF_BYPOSITION);
    const UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
    if ((state & MF_SEPARATOR) == 0) visit->items.emplace_back(item_text, (state & MF_GRAYED) == 0);
  }
  if (visit->key != 0) PostMessageW(menu_window, WM_CHAR, visit->key, 1);
  else EndMenu();
}

class PaneMenu : public PaneOnADesktop {
 protected:
  // Sends `message` to the pane with a menu visit waiting for the menu.
  MenuVisit open_with(UINT message, WPARAM wparam, LPARAM lparam, wchar_t key) {
    MenuVisit seen;
    seen.key = key;
    visit = &seen;
    // The timer must be set before the send, because the send does not return until the menu has
    // closed.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, choose_in_menu);
    SendMessageW(pane_->handle(), message, wparam, lparam);
    // Lets any message left queued by the menu's choice run before the test checks the pane.
    pump();
    // Also covers the case where no menu ever opened and the callback never killed the timer.
    KillTimer(nullptr, timer);
    visit = nullptr;
    return seen;
  }
  // The pane reads Shift through the thread's keyboard state, and 0x80 marks the key as down.
  static void hold_shift(bool held) {
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_SHIFT] = held ? 0x80 : 0;
    SetKeyboardState(state);
  }
  // WM_CONTEXTMENU carries screen coordinates, so the client point is converted first.
  LPARAM screen_point_in_pane(int x, int y) {
    POINT point{x, y};
    ClientToScreen(pane_->handle(), &point);
    return MAKELPARAM(point.x, point.y);
  }
};

TEST_F(PaneMenu, ShiftF10OpensTheEditMenuAndSelectAllSelectsEverything) {
  load(u"1050\n1102.5", 2, 2);
  hold_shift(true);
  const MenuVisit seen = open_with(WM_SYSKEYDOWN, VK_F10, 1, L'a');
  hold_shift(false);
  ASSERT_TRUE(seen.seen);
  const EditMenuTexts texts = system_edit_menu_texts();
  const std::vector<std::pair<std::wstring, bool>> expected = {
      {texts[0], true},  {texts[1], false}, {texts[2], false}, {texts[3], IsClipboardFormatAvailable(CF_UNICODETEXT) != 0},
      {texts[4], false}, {texts[5], true}};
  EXPECT_EQ(seen.items, expected);
  EXPECT_EQ(pane_->editor().selection_start(), 0);
  // 11 is the full length of "1050\n1102.5".
  EXPECT_EQ(pane_->editor().selection_end(), 11);
}

TEST_F(PaneMenu, TheMenuKeyOpensItAndDeleteDeletesTheSelection) {
  // Selecting from 3 back to 1 deletes "05".
  load(u"1050\n1102.5", 1, 3);
  const MenuVisit seen = open_with(WM_KEYDOWN, VK_APPS, 1, L'd');
  ASSERT_TRUE(seen.seen);
  EXPECT_EQ(text(), u"10\n1102.5");
  EXPECT_TRUE(pane_->editor().history().can_undo());
}

TEST_F(PaneMenu, TheRightButtonsMenuUndoesInTheText) {
  load(u"1050", 4, 4);
  // Typing '9' makes "10509", which the menu's Undo must take back.
  SendMessageW(pane_->handle(), WM_CHAR, u'9', 1);
  const MenuVisit seen = open_with(WM_CONTEXTMENU, WPARAM(pane_->handle()), screen_point_in_pane(20, 8), L'u');
  ASSERT_TRUE(seen.seen);
  EXPECT_EQ(text(), u"1050");
}

TEST_F(PaneMenu, DismissedItRunsNothing) {
  load(u"1050", 0, 4);
  const MenuVisit seen = open_with(WM_CONTEXTMENU, WPARAM(pane_->handle()), screen_point_in_pane(20, 8), 0);
  ASSERT_TRUE(seen.seen);
  EXPECT_EQ(text(), u"1050");
  // The four-character selection survives the menu being dismissed.
  EXPECT_EQ(pane_->editor().selection_end() - pane_->editor().selection_start(), 4);
}

TEST_F(PaneMenu, AClickOutsideTheTextOpensNoEditMenu) {
  load(u"1050", 0, 0);
  RECT window;
  GetWindowRect(pane_->handle(), &window);
  // On the scroll bar, right of the client area.
  const MenuVisit seen =
      open_with(WM_CONTEXTMENU, WPARAM(pane_->handle()), MAKELPARAM(window.right - 3, window.top + 40), 0);
  // Opening no menu at all also passes; if a menu does open there, it must not be the edit menu.
  if (seen.seen) {
    EXPECT_NE(seen.items.at(0).first, system_edit_menu_texts()[0]);
  }
}

}  // namespace
}  // namespace fuli
