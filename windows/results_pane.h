// SPDX-License-Identifier: GPL-3.0-or-later
// The results pane: a window class of fuli's own, an editable text of many
// lines that wraps at its width, with a vertical scroll bar always shown and
// never a horizontal one. Enter starts a line; Tab is the window's (it moves
// the focus on).
//
// The text, its rows, the caret and the editing commands are the text
// engine's (fuli/text: Document, Rows, Editor); the pane adapts them to
// Win32: it measures and paints the rows it shows with Uniscribe in the font
// the window sends it, in the system's colours, turns key and mouse messages
// into the engine's commands, serves the clipboard and keeps the system
// caret on the engine's. It lays out only the rows it shows, so a key press
// costs the same with 2,000,000 lines as with ten; the scroll bar counts a
// line not yet laid out as one row, correcting itself as lines are shown.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuli/text/editor.h"
#include "fuli/text/rows.h"
#include "gdi_measure.h"
#include "input_composition.h"
#include "pane_clipboard.h"
#include "pane_observer.h"

namespace fuli {

class ResultsPaneAutomation;

class ResultsPane : private text::Listener, private CompositionHost {
 public:
  // Creates the pane's window, a child of `parent` with the control id `id`.
  ResultsPane(HWND parent, int id);
  ~ResultsPane() override;
  ResultsPane(const ResultsPane&) = delete;
  ResultsPane& operator=(const ResultsPane&) = delete;

  HWND handle() const { return window_; }
  // Whether the pane has the keyboard focus, as its window was last told.
  bool has_focus() const { return focused_; }
  const text::Editor& editor() const { return editor_; }
  void set_observer(PaneObserver* observer) { observer_ = observer; }

  // The whole text, lines ending in '\n'; valid until the next edit.
  std::u16string_view text_view() const;
  // Appends `count` lines as appending them one by one would: each line is
  // followed by a line break, or preceded by one when the text ends without
  // one. The batch goes in as one edit, written by `write(i, out)` (it
  // returns line i's length) into room for `room(i)` units; the caret ends
  // after it, in view. A program edit: the Undo history is cleared.
  template <typename Room, typename Write>
  void append_lines(std::size_t count, Room room, Write write);
  // Empties the text, a program edit.
  void empty();
  // Makes room at once for a run of `total_lines` lines, judged from the
  // lines already in the pane (Document::expect_lines): growing step by
  // step, Windows' realloc would hold the old buffer and the new one at each
  // step and copy the whole text.
  void expect_lines(long long total_lines);
  // Shows at once what the appends since the last drawing changed: at the
  // end of a run.
  void show_appended() {
    if (view_pending_) show_view();
  }

  // The caret box of a position, and one rectangle per row in view that
  // [start, end) touches, in screen coordinates.
  RECT screen_rect_of(text::Position position);
  std::vector<RECT> screen_rects_of(text::Position start, text::Position end);
  // Selects from `anchor` to `caret` and scrolls the caret into view.
  void set_caret(text::Position caret, text::Position anchor);
  void scroll_into_view(text::Position position);
  // Replaces [start, end) as the user would: one undo step, the caret after it.
  void replace_as_user(text::Position start, text::Position end, std::u16string_view text);
  // An edit away from the caret (assistive technology): the caret and the
  // selection stay on their characters.
  void replace_elsewhere(text::Position start, text::Position end, std::u16string_view text);
  // Runs an editing command; a page command scrolls by a page first.
  void run(text::Command command);

  // The first row in view, counted as the scroll bar counts, and a scroll
  // that puts `row` at the top.
  text::Position top_row() const { return rows_.rows_before(top_.line) + top_.row; }
  void scroll_to_row(text::Position row);
  // The text position under a point of the client area: above the first
  // row it is the text's start, below the last its end.
  text::Position position_at(POINT point);
  int row_height() const { return row_height_; }
  int page_rows() const;

 private:
  using Place = text::Rows::Place;
  enum Timer : UINT_PTR { kAutoScrollTimer = 1, kViewTimer };
  // What a press of the left button selects, and a drag after it extends by.
  enum class Unit { Character, Word };

  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);

  // text::Listener: the engine changed the text or moved the caret.
  void text_changed(const text::Change& change) override;
  void caret_moved(text::Position old_caret, text::Position old_anchor) override;

  // CompositionHost and the context menu (results_pane_composition.cpp): the
  // input method's composition and the edit control's menu.
  RECT caret_rect() override;
  RECT text_rect() override;
  LONG advance(std::u16string_view text) override;
  LOGFONTW font() override;
  void preedit_changed() override;
  bool context_menu(LPARAM point);
  bool is_context_menu_key(UINT message, WPARAM virtual_key) const;

  // The edit control's messages (results_pane_edit_messages.cpp): their
  // answer, or none for a message that is not one of them.
  std::optional<LRESULT> edit_message(UINT message, WPARAM wparam, LPARAM lparam);
  // A new text as a program sets it: no undo step, the caret at its start,
  // not modified.
  void set_text(std::u16string_view text);
  // Rows counted from the text's start, as the edit control numbers its
  // lines; each lays out the lines before it.
  text::Position row_index_of(text::Position position);
  std::optional<Place> place_of_row_index(text::Position row);
  text::Rows::Range row_text(Place place);

  // Messages (results_pane.cpp: the view; results_pane_input.cpp: keys and mouse).
  void paint();
  void paint_row(HDC dc, text::Rows::Range range, int y, int width, bool caret_row);
  void set_font(HFONT font);
  void resized();
  void focus_changed(bool gained);
  bool key_down(UINT virtual_key, unsigned modifiers);
  void character(char16_t unit);
  void vertical_scroll(int request);
  void wheel(int delta);
  void button_down(POINT point, bool extend);
  void double_click(POINT point);
  void mouse_moved(POINT point);
  void button_up();
  void auto_scroll();
  int last_full_row_y() const;
  void select_by_unit(text::Position position);

  // The scroll bar, the rows drawn and the caret follow a change of the
  // text or of the view; during an append they wait (lines_appended).
  void view_changed();
  void show_view();
  void lines_appended();

  // Rows and places.
  RECT rect_of(text::Position position);
  int visible_row_of(Place place);
  void scroll_to(Place top);
  void scroll_by(text::Position rows);
  void sync_scroll_bar();
  void create_caret();
  void update_caret();
  int client_height() const;
  const text::Document& document() const { return editor_.document(); }

  HWND window_ = nullptr;
  text::Editor editor_{text::Lines::Many};
  GdiMeasure measure_;
  text::Rows rows_;
  PaneClipboard clipboard_{nullptr};
  PaneObserver* observer_ = nullptr;
  // Screen readers' view of the pane, made when one first asks for it.
  std::unique_ptr<ResultsPaneAutomation> automation_;
  SystemImeCalls ime_;
  InputComposition composition_{editor_, *this, ime_};
  HFONT font_ = nullptr;
  int margin_ = 4;
  int row_height_ = 1;
  Place top_{0, 0};
  SCROLLINFO shown_scroll_{};  // what the scroll bar was last given
  bool deferring_view_ = false;
  bool view_pending_ = false;
  ULONGLONG append_shown_at_ = 0;  // GetTickCount64() when an append was last shown; 0 after empty()
  bool has_caret_ = false;
  bool caret_shown_ = false;
  bool focused_ = false;
  bool modified_ = false;        // EM_GETMODIFY: the text changed since it was set
  bool undo_key_ = false;        // Alt+Backspace ran Undo: its WM_SYSCHAR is used up
  int wheel_rest_ = 0;           // wheel turns below a row, kept for the next
  bool selecting_ = false;
  Unit unit_ = Unit::Character;
  std::pair<text::Position, text::Position> first_word_{0, 0};
  POINT drag_point_{0, 0};
};

template <typename Room, typename Write>
void ResultsPane::append_lines(std::size_t count, Room room, Write write) {
  if (count == 0) return;
  // The buffer grows by the document's own steps, by half its size at a
  // time: Windows' realloc copies a large buffer, so room reserved after
  // every batch would copy the whole text at every batch.
  const text::Document& text = editor_.document();
  text::Position size = 0;
  for (std::size_t i = 0; i < count; ++i) size += text::Position(room(i)) + 1;
  // Whether the text ends without a line break; an empty line appended to
  // such a text leaves it ending with one.
  bool ends_open = !text.empty() && text.at(text.size() - 1) != u'\n';
  struct Deferral {
    ResultsPane& pane;
    ~Deferral() { pane.lines_appended(); }
  } deferral{*this};
  deferring_view_ = true;
  editor_.append_written(size, [&](char16_t* out) {
    char16_t* at = out;
    for (std::size_t i = 0; i < count; ++i) {
      if (ends_open) *at++ = u'\n';
      const auto written = text::Position(write(i, at));
      at += written;
      if (ends_open) ends_open = written > 0;
      else *at++ = u'\n';
    }
    return text::Position(at - out);
  });
}

}  // namespace fuli
