// SPDX-License-Identifier: GPL-3.0-or-later
#include "pane_subject.h"

#include <algorithm>

#include "results_pane.h"

namespace fuli::test {
namespace {

// The edit control's CR LF as the engine's one '\n', and back.
std::wstring without_cr(const std::wstring& text) {
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')) out += text[i];
  return out;
}
std::size_t breaks_before(const std::wstring& text, std::size_t index) {
  return static_cast<std::size_t>(std::count(text.begin(), text.begin() + std::min(index, text.size()), L'\n'));
}

// The margins the results pane keeps left and right of its rows, at 96
// pixels per inch.
constexpr int kMargin = 4;

class EditControl final : public PaneSubject {
 public:
  EditControl(HWND parent, HFONT font)
      : edit_(CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL,
                              0, 0, kPaneWidth, kPaneHeight, parent, nullptr, GetModuleHandleW(nullptr), nullptr)) {
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The results pane takes text of any length; the control's default is 30,000.
    SendMessageW(edit_, EM_SETLIMITTEXT, 0, 0);
    // The pane's margins, so that both wrap at the same width.
    SendMessageW(edit_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(kMargin, kMargin));
  }
  ~EditControl() override { DestroyWindow(edit_); }

  HWND window() const override { return edit_; }

  PaneState state() const override {
    const std::wstring crlf = text();
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    PaneState state;
    state.text = without_cr(crlf);
    state.selection_start = start - breaks_before(crlf, start);
    state.selection_end = end - breaks_before(crlf, end);
    return state;
  }

  POINT position_of(std::size_t index) const override {
    const std::wstring crlf = text();
    const std::size_t crlf_index = index + breaks_before(without_cr(crlf), index);
    const int row = row_height();
    const POINT place = top_left_of(crlf_index);
    if (place.x >= 0) return {place.x + 1, place.y + row / 2};
    // The text's end has no character to ask for: it is right of the last
    // one, or at the start of the row after a line break.
    if (crlf_index == 0) return {kMargin + 1, row / 2};
    POINT last = top_left_of(crlf_index - 1);
    if (crlf[crlf_index - 1] == L'\n') return {kMargin + 1, top_left_of(crlf_index - 2).y + row + row / 2};
    last.x += advance_of(crlf[crlf_index - 1]);
    return {last.x + 1, last.y + row / 2};
  }

  void set_state(const PaneState& state) override {
    std::wstring crlf;
    for (const wchar_t unit : state.text) crlf += unit == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, unit);
    SetWindowTextW(edit_, crlf.c_str());
    const std::size_t start = state.selection_start + breaks_before(state.text, state.selection_start);
    const std::size_t end = state.selection_end + breaks_before(state.text, state.selection_end);
    // The control's caret is at EM_SETSEL's second position.
    if (state.caret_at_start)
      SendMessageW(edit_, EM_SETSEL, end, static_cast<LPARAM>(start));
    else
      SendMessageW(edit_, EM_SETSEL, start, static_cast<LPARAM>(end));
  }

 private:
  std::wstring text() const {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(edit_, text.data(), static_cast<int>(text.size()))));
    return text;
  }
  // The top left of the character at `crlf_index`; x is -1 past the text.
  POINT top_left_of(std::size_t crlf_index) const {
    const LRESULT packed = SendMessageW(edit_, EM_POSFROMCHAR, crlf_index, 0);
    if (packed == -1) return {-1, -1};
    return {static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
  }
  int row_height() const {
    TEXTMETRICW metrics{};
    with_font([&metrics](HDC device) { GetTextMetricsW(device, &metrics); });
    return metrics.tmHeight;
  }
  int advance_of(wchar_t unit) const {
    SIZE size{};
    with_font([&](HDC device) { GetTextExtentPoint32W(device, &unit, 1, &size); });
    return size.cx;
  }
  template <typename Measure>
  void with_font(Measure measure) const {
    HDC device = GetDC(edit_);
    HGDIOBJ before = SelectObject(device, reinterpret_cast<HFONT>(SendMessageW(edit_, WM_GETFONT, 0, 0)));
    measure(device);
    SelectObject(device, before);
    ReleaseDC(edit_, device);
  }

  HWND edit_;
};

class Pane final : public PaneSubject {
 public:
  Pane(HWND parent, HFONT font) : pane_(parent, 1) {
    SendMessageW(pane_.handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    MoveWindow(pane_.handle(), 0, 0, kPaneWidth, kPaneHeight, TRUE);
  }

  HWND window() const override { return pane_.handle(); }

  PaneState state() const override {
    const std::u16string text = pane_.editor().document().text();
    const auto caret = static_cast<std::size_t>(pane_.editor().caret());
    const auto anchor = static_cast<std::size_t>(pane_.editor().anchor());
    return {std::wstring(text.begin(), text.end()), std::min(caret, anchor), std::max(caret, anchor), caret < anchor};
  }

  POINT position_of(std::size_t index) const override {
    const RECT box = pane_.screen_rect_of(static_cast<text::Position>(index));
    POINT point{box.left + 1, (box.top + box.bottom) / 2};
    ScreenToClient(pane_.handle(), &point);
    return point;
  }

  void set_state(const PaneState& state) override {
    pane_.replace_as_user(0, pane_.editor().document().size(), std::u16string(state.text.begin(), state.text.end()));
    const auto start = static_cast<text::Position>(state.selection_start);
    const auto end = static_cast<text::Position>(state.selection_end);
    if (state.caret_at_start)
      pane_.set_caret(start, end);
    else
      pane_.set_caret(end, start);
  }

 private:
  // screen_rect_of lays out the rows it reaches, which the const view allows.
  mutable ResultsPane pane_;
};

}  // namespace

std::unique_ptr<PaneSubject> make_edit_control(HWND parent, HFONT font) {
  return std::make_unique<EditControl>(parent, font);
}

std::unique_ptr<PaneSubject> make_results_pane(HWND parent, HFONT font) {
  return std::make_unique<Pane>(parent, font);
}

}  // namespace fuli::test
