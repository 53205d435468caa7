// SPDX-License-Identifier: GPL-3.0-or-later
#include "pane_clipboard.h"

#include <cstring>

#include "edit_control_text.h"
#include "line_breaks.h"

namespace fuli {
namespace {

// The clipboard is open for as long as this lives; another program may hold it.
class OpenClipboard {
 public:
  // OpenClipboard fails while another window holds the clipboard, so the destructor closes it only
  // when this object opened it.
  explicit OpenClipboard(HWND owner) : open_(::OpenClipboard(owner) != FALSE) {}
  ~OpenClipboard() {
    if (open_) CloseClipboard();
  }
  OpenClipboard(const OpenClipboard&) = delete;
  OpenClipboard& operator=(const OpenClipboard&) = delete;
  bool is_open() const { return open_; }

 private:
  bool open_;
};

}  // namespace

// A busy clipboard, no Unicode text, and a failed lock all give an empty text, the same as an
// empty clipboard.
std::u16string PaneClipboard::read() {
  const OpenClipboard clipboard(owner_);
  if (!clipboard.is_open()) return {};
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr) return {};
  const auto* text = static_cast<const char16_t*>(GlobalLock(data));
  if (text == nullptr) return {};
  // The text ends at its first NUL, within the memory it was given.
  const std::size_t room = GlobalSize(data) / sizeof(char16_t);
  std::size_t length = 0;
  while (length < room && text[length] != u'\0') ++length;
  // The text is copied before the unlock, because the memory stays the clipboard's.
  std::u16string held(text, length);
  GlobalUnlock(data);
  return held;
}

void PaneClipboard::write(std::u16string_view text) {
  const std::u16string crlf = with_crlf_breaks(text);
  // The +1 unit holds the NUL that c_str() supplies, and it is copied along with the text.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (crlf.size() + 1) * sizeof(char16_t));
  if (memory == nullptr) return;
  auto* out = static_cast<char16_t*>(GlobalLock(memory));
  std::memcpy(out, crlf.c_str(), (crlf.size() + 1) * sizeof(char16_t));
  GlobalUnlock(memory);
  hand_over(memory);
}

void PaneClipboard::write_from(const text::Document& text, text::Position start, text::Position end) {
  const text::Position length = edit_control_length(text, start, end);
  // The clipboard text is sized by edit_control_length, plus one unit for the NUL placed right
  // after the units copy_edit_control_text reports written.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (std::size_t(length) + 1) * sizeof(char16_t));
  if (memory == nullptr) return;
  auto* out = static_cast<char16_t*>(GlobalLock(memory));
  out[copy_edit_control_text(text, start, end, out, length)] = u'\0';
  GlobalUnlock(memory);
  hand_over(memory);
}

// The memory passes to the clipboard only when SetClipboardData succeeds. On any failure,
// including a busy clipboard, it is freed here so it does not leak.
void PaneClipboard::hand_over(HGLOBAL memory) {
  const OpenClipboard clipboard(owner_);
  if (!clipboard.is_open() || !EmptyClipboard() || SetClipboardData(CF_UNICODETEXT, memory) == nullptr)
    GlobalFree(memory);
}

}  // namespace fuli
