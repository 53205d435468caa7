// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_pane.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "fuli/text/line_breaks.h"

#include "dpi.h"
#include "results_pane_automation.h"
#include "scroll_thumb.h"
#include "shaped_run.h"

namespace fuli {
namespace {

const wchar_t kClassName[] = L"FuliResultsPane";

// Blank space around the text at 96 pixels per inch.
constexpr int kMarginAt96 = 4;
// While a Calculate streams lines in, the pane is drawn at most this often:
// under Wine a repaint of the scroll bar alone takes tens of milliseconds.
constexpr ULONGLONG kAppendRedrawMs = 200;

void register_class(WNDPROC procedure) {
  static const ATOM registered = [procedure] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.style = CS_DBLCLKS;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
    window_class.lpszClassName = kClassName;
    return RegisterClassExW(&window_class);
  }();
  if (registered == 0) throw std::runtime_error("the results pane's window class could not be registered");
}

// A memory bitmap the size of the client area: the rows are drawn there and
// copied in one go, so a repaint never flickers.
class OffscreenDc {
 public:
  OffscreenDc(HDC target, int width, int height)
      : dc_(CreateCompatibleDC(target)),
        bitmap_(CreateCompatibleBitmap(target, std::max(width, 1), std::max(height, 1))),
        original_(SelectObject(dc_, bitmap_)) {}
  ~OffscreenDc() {
    SelectObject(dc_, original_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  OffscreenDc(const OffscreenDc&) = delete;
  OffscreenDc& operator=(const OffscreenDc&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ original_;
};

}  // namespace

ResultsPane::ResultsPane(HWND parent, int id) : rows_(editor_.document(), measure_) {
  register_class(&ResultsPane::window_procedure);
  editor_.set_rows(&rows_);
  editor_.set_listener(this);
  window_ = CreateWindowExW(WS_EX_CLIENTEDGE, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL,
                            0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) throw std::runtime_error("the results pane could not be created");
  clipboard_ = PaneClipboard(window_);
  editor_.set_clipboard(&clipboard_);
  set_font(nullptr);
}

ResultsPane::~ResultsPane() {
  if (IsWindow(window_)) DestroyWindow(window_);
}

std::u16string_view ResultsPane::text_view() const { return document().view(0, document().size()); }

void ResultsPane::empty() { set_text({}); }

void ResultsPane::expect_lines(long long total_lines) { editor_.document().expect_lines(total_lines); }

// ---- the engine's changes ----

void ResultsPane::text_changed(const text::Change& change) {
  modified_ = true;
  if (top_.line >= document().line_count() || top_.line > change.first_line) top_ = {change.first_line, 0};
  top_.row = std::min(top_.row, rows_.row_count(top_.line) - 1);
  view_changed();
  if (observer_ != nullptr) observer_->text_changed();
  if (automation_) automation_->text_changed();
}

void ResultsPane::caret_moved(text::Position, text::Position) {
  scroll_into_view(editor_.caret());
  view_changed();
  if (observer_ != nullptr) observer_->selection_changed();
  if (automation_) automation_->selection_changed();
}

void ResultsPane::view_changed() {
  if (deferring_view_) {
    view_pending_ = true;
    return;
  }
  show_view();
}

void ResultsPane::show_view() {
  view_pending_ = false;
  KillTimer(window_, kViewTimer);
  sync_scroll_bar();
  InvalidateRect(window_, nullptr, FALSE);
  update_caret();
}

// The first batch after the pane was emptied is shown at once, the next
// ones together at most every kAppendRedrawMs; the timer shows the last.
void ResultsPane::lines_appended() {
  deferring_view_ = false;
  if (!view_pending_) return;
  const ULONGLONG now = GetTickCount64();
  if (append_shown_at_ == 0 || now - append_shown_at_ >= kAppendRedrawMs) {
    append_shown_at_ = now;
    show_view();
  } else {
    SetTimer(window_, kViewTimer, UINT(kAppendRedrawMs - (now - append_shown_at_)), nullptr);
  }
}

// ---- the public edits ----

void ResultsPane::set_caret(text::Position caret, text::Position anchor) {
  editor_.set_caret(caret, anchor);
  scroll_into_view(editor_.caret());
}

// Text from elsewhere may break its lines as Windows does.
void ResultsPane::replace_as_user(text::Position start, text::Position end, std::u16string_view text) {
  editor_.replace(start, end, text::with_plain_breaks(std::u16string(text)));
}

void ResultsPane::replace_elsewhere(text::Position start, text::Position end, std::u16string_view text) {
  editor_.replace_elsewhere(start, end, text::with_plain_breaks(std::u16string(text)));
}

// A page key scrolls the view by a page, then moves the caret as far.
void ResultsPane::run(text::Command command) {
  using enum text::Command;
  editor_.set_page_rows(page_rows());
  if (command == MoveNextPage || command == SelectNextPage) scroll_by(page_rows());
  if (command == MovePreviousPage || command == SelectPreviousPage) scroll_by(-page_rows());
  editor_.run(command);
}

// ---- the font and the size ----

void ResultsPane::set_font(HFONT font) {
  font_ = font;
  measure_.set_font(font);
  rows_.measure_changed();
  TEXTMETRICW metrics{};
  GetTextMetricsW(measure_.dc(), &metrics);
  // A row as tall as the font's lines; a Chinese fallback font gets the same.
  row_height_ = std::max<int>(1, metrics.tmHeight + metrics.tmExternalLeading);
  margin_ = scale_for_dpi(kMarginAt96, window_dpi(window_));
  // A new font (a new monitor's density) makes rows of another height.
  if (has_caret_) create_caret();
  resized();
}

void ResultsPane::resized() {
  RECT client;
  GetClientRect(window_, &client);
  rows_.set_width(std::max<LONG>(1, client.right - 2 * margin_));
  top_.row = std::min(top_.row, rows_.row_count(top_.line) - 1);
  view_changed();
}

int ResultsPane::client_height() const {
  RECT client;
  GetClientRect(window_, &client);
  return client.bottom;
}

int ResultsPane::page_rows() const { return std::max(1, (client_height() - margin_) / row_height_); }

// ---- rows and places ----

text::Position ResultsPane::position_at(POINT point) {
  const auto rows = text::Position((point.y - margin_) >= 0 ? (point.y - margin_) / row_height_
                                                            : -((margin_ - point.y + row_height_ - 1) / row_height_));
  const Place place = rows_.step(top_, rows);
  // The rows passed are laid out now, so their count is exact.
  const text::Position moved = rows_.rows_before(place.line) + place.row - top_row();
  if (moved > rows) return 0;
  if (moved < rows) return document().size();
  return rows_.position_in_row(place, point.x - margin_);
}

// The row of `place` counted from the top of the view, -1 above it and
// page_rows() + 1 at most below it.
int ResultsPane::visible_row_of(Place place) {
  if (place < top_) return -1;
  Place row = top_;
  int visible = 0;
  while (row < place && visible <= page_rows()) {
    const Place next = rows_.step(row, 1);
    if (!(row < next)) break;
    row = next;
    ++visible;
  }
  return visible;
}

RECT ResultsPane::rect_of(text::Position position) {
  const int row = visible_row_of(rows_.place_of(position));
  const int x = margin_ + int(rows_.x_of(position));
  const int y = margin_ + row * row_height_;
  return {x, y, x + 1, y + row_height_};
}

RECT ResultsPane::screen_rect_of(text::Position position) {
  RECT rect = rect_of(position);
  MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// A row is touched by the characters of the range, its line break
// included, or, for an empty range, by holding its position.
std::vector<RECT> ResultsPane::screen_rects_of(text::Position start, text::Position end) {
  if (end < start) std::swap(start, end);
  std::vector<RECT> rects;
  const Place empty_at = rows_.place_of(start);
  Place place = top_;
  for (int row = 0; row <= page_rows(); ++row) {
    const text::Rows::Range range = rows_.row(place);
    if (range.start > end) break;
    const bool ends_line = range.end == document().line_end(place.line) && range.end < document().size();
    const bool touched = start == end ? place == empty_at : start < range.end + (ends_line ? 1 : 0) && end > range.start;
    if (touched) {
      const std::u16string text = document().copy(range.start, range.end - range.start);
      const auto x_at = [&](text::Position at) {
        const auto length = std::size_t(std::clamp(at, range.start, range.end) - range.start);
        return margin_ + int(measure_.width(std::u16string_view(text).substr(0, length)));
      };
      const int y = margin_ + row * row_height_;
      const int left = x_at(start);
      rects.push_back({left, y, std::max(x_at(end), left + 1), y + row_height_});
    }
    const Place next = rows_.step(place, 1);
    if (!(place < next)) break;
    place = next;
  }
  for (RECT& rect : rects) MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rects;
}

// ---- scrolling ----

void ResultsPane::scroll_into_view(text::Position position) {
  const Place place = rows_.place_of(position);
  if (place < top_) {
    scroll_to(place);
    return;
  }
  const Place lowest_top = rows_.step(place, -(page_rows() - 1));
  scroll_to(top_ < lowest_top ? lowest_top : top_);
}

void ResultsPane::scroll_to(Place top) {
  if (top == top_) return;
  top_ = top;
  view_changed();
}

void ResultsPane::scroll_to_row(text::Position row) {
  const Place place = rows_.place_of_row(std::clamp<text::Position>(row, 0, rows_.total_rows() - 1));
  scroll_to({place.line, std::min(place.row, rows_.row_count(place.line) - 1)});
}

// Never past the row that puts the last row at the bottom.
void ResultsPane::scroll_by(text::Position rows) {
  const text::Position top = top_row();
  const text::Position lowest = std::max<text::Position>(top, rows_.total_rows() - page_rows());
  const text::Position target = std::clamp<text::Position>(top + rows, 0, rows > 0 ? lowest : top);
  scroll_to(rows_.step(top_, target - top));
}

// Positions are 32 bits wide: the thumb is tracked by SIF_TRACKPOS, never
// by the 16 bits of WM_VSCROLL.
void ResultsPane::sync_scroll_bar() {
  constexpr text::Position kLimit = std::numeric_limits<int>::max();
  const text::Position top = top_row();
  const text::Position rows = std::max(rows_.total_rows(), top + page_rows());
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nMax = int(std::min(rows - 1, kLimit));
  info.nPage = UINT(page_rows());
  info.nPos = int(std::min(top, kLimit));
  // Under Wine a scroll bar drawn again costs tens of milliseconds.
  if (info.nMax == shown_scroll_.nMax && info.nPage == shown_scroll_.nPage && info.nPos == shown_scroll_.nPos)
    return;
  const int track = client_height() - 2 * GetSystemMetrics(SM_CYVSCROLL);
  const bool redraw =
      shown_scroll_.cbSize == 0 || thumb_moves(shown_scroll_, info, track, GetSystemMetrics(SM_CYVTHUMB));
  shown_scroll_ = info;
  SetScrollInfo(window_, SB_VERT, &info, redraw);
}

void ResultsPane::vertical_scroll(int request) {
  switch (request) {
    case SB_LINEUP: return scroll_by(-1);
    case SB_LINEDOWN: return scroll_by(1);
    case SB_PAGEUP: return scroll_by(-page_rows());
    case SB_PAGEDOWN: return scroll_by(page_rows());
    case SB_TOP: return scroll_to({0, 0});
    case SB_BOTTOM: return scroll_by(rows_.total_rows());
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(window_, SB_VERT, &info);
      return scroll_to_row(info.nTrackPos);
    }
    default: return;
  }
}

// SPI_GETWHEELSCROLLLINES rows a notch, or a page; turns of less than a
// row add up.
void ResultsPane::wheel(int delta) {
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  if (lines == 0) return;
  const int per_notch = lines == WHEEL_PAGESCROLL ? page_rows() : int(lines);
  wheel_rest_ += delta;
  const int rows = wheel_rest_ * per_notch / WHEEL_DELTA;
  if (rows == 0) return;
  wheel_rest_ -= rows * WHEEL_DELTA / per_notch;
  scroll_by(-rows);
}

// ---- the caret ----

// The system caret follows the engine's, hidden while it is out of view,
// so that magnifiers and screen readers follow it.
void ResultsPane::update_caret() {
  if (!has_caret_) return;
  RECT rect = rect_of(editor_.caret());
  const std::u16string_view preedit = composition_.preedit();
  rect.left += LONG(measure_.width(preedit.substr(0, composition_.preedit_caret())));
  const bool in_view = rect.top >= 0 && rect.top < client_height();
  if (in_view) SetCaretPos(rect.left, rect.top);
  if (in_view != caret_shown_) {
    if (in_view) ShowCaret(window_);
    else HideCaret(window_);
    caret_shown_ = in_view;
  }
}

// As tall as a row, as wide as the system's caret width.
void ResultsPane::create_caret() {
  DWORD width = 1;
  SystemParametersInfoW(SPI_GETCARETWIDTH, 0, &width, 0);
  CreateCaret(window_, nullptr, int(std::max<DWORD>(width, 1)), row_height_);
  has_caret_ = true;
  caret_shown_ = false;
  update_caret();
}

void ResultsPane::focus_changed(bool gained) {
  focused_ = gained;
  if (gained) {
    create_caret();
  } else {
    has_caret_ = false;
    caret_shown_ = false;
    DestroyCaret();
  }
  // The parent hears of it as of an edit control's focus.
  SendMessageW(GetParent(window_), WM_COMMAND,
               MAKEWPARAM(GetDlgCtrlID(window_), gained ? EN_SETFOCUS : EN_KILLFOCUS),
               reinterpret_cast<LPARAM>(window_));
}

// ---- painting ----

void ResultsPane::paint() {
  PAINTSTRUCT paint_info;
  HDC target = BeginPaint(window_, &paint_info);
  RECT client;
  GetClientRect(window_, &client);
  const OffscreenDc offscreen(target, client.right, client.bottom);
  HDC dc = offscreen.dc();
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  const HGDIOBJ original_font = SelectObject(dc, font_ != nullptr ? static_cast<HGDIOBJ>(font_)
                                                                  : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  const text::Position total_before = rows_.total_rows();
  Place place = top_;
  const bool preedit = !composition_.preedit().empty();
  const Place caret_place = preedit ? rows_.place_of(editor_.caret()) : Place{-1, 0};
  for (int y = margin_; y < client.bottom; y += row_height_) {
    paint_row(dc, rows_.row(place), y, client.right, place == caret_place);
    const Place next = rows_.step(place, 1);
    if (!(place < next)) break;
    place = next;
  }
  SelectObject(dc, original_font);
  BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  EndPaint(window_, &paint_info);
  // Laying out the rows shown may have corrected the count of rows.
  if (rows_.total_rows() != total_before) sync_scroll_bar();
}

// The row's text, then its selected part over the highlight, drawn again in
// the highlight's text colour within it. A selected line break shows as a
// space's width of highlight. The caret's row shows a composition's pre-edit
// text at the caret, underlined, the rest of the row after it.
void ResultsPane::paint_row(HDC dc, text::Rows::Range range, int y, int width, bool caret_row) {
  std::u16string text = document().copy(range.start, range.end - range.start);
  const std::size_t preedit_at = caret_row ? std::size_t(editor_.caret() - range.start) : 0;
  if (caret_row) text.insert(preedit_at, composition_.preedit());
  const ShapedRun run(dc, text);
  const RECT row_box{0, y, width, y + row_height_};
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  run.draw(margin_, y, row_box);
  if (caret_row) {
    const std::u16string_view shown = text;
    const int left = margin_ + int(measure_.width(shown.substr(0, preedit_at)));
    const int right = margin_ + int(measure_.width(shown.substr(0, preedit_at + composition_.preedit().size())));
    const RECT underline{left, y + row_height_ - 1, right, y + row_height_};
    FillRect(dc, &underline, GetSysColorBrush(COLOR_WINDOWTEXT));
    return;  // a composition starts by deleting the selection, so none is drawn here
  }
  const text::Position from = std::max(editor_.selection_start(), range.start);
  const text::Position to = std::min(editor_.selection_end(), range.end);
  const bool break_selected = editor_.selection_end() > range.end && editor_.selection_start() <= range.end &&
                              range.end == document().line_end(document().line_of(range.start)) &&
                              range.end < document().size();
  if (from > to || (from == to && !break_selected)) return;
  const std::u16string_view view = text;
  const int left = margin_ + int(measure_.width(view.substr(0, std::size_t(from - range.start))));
  int right = margin_ + int(measure_.width(view.substr(0, std::size_t(to - range.start))));
  if (break_selected) right += std::max(1, int(measure_.advance(U' ')));
  const RECT selected{left, y, right, y + row_height_};
  FillRect(dc, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
  SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  run.draw(margin_, y, selected);
}

// ---- the window ----

LRESULT CALLBACK ResultsPane::window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<ResultsPane*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_ = window;
  }
  auto* self = reinterpret_cast<ResultsPane*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  if (self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  return self->handle_message(message, wparam, lparam);
}

}  // namespace fuli
