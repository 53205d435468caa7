// SPDX-License-Identifier: GPL-3.0-or-later
#include "input_composition.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "fuli/text/input_context.h"

namespace fuli {
namespace {

// The window's input context, released when done.
class Context {
 public:
  // Each IME call takes the context and hands it back within that one call. When the window has no
  // context, the calls do nothing or return an empty answer.
  explicit Context(HWND window) : window_(window), context_(ImmGetContext(window)) {}
  ~Context() {
    if (context_ != nullptr) ImmReleaseContext(window_, context_);
  }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  HIMC get() const { return context_; }

 private:
  HWND window_;
  HIMC context_;
};

LONG height(const RECT& rect) { return rect.bottom - rect.top; }

}  // namespace

std::u16string SystemImeCalls::composition_string(HWND window, DWORD kind) {
  const Context context(window);
  if (context.get() == nullptr) return {};
  // The first call, with no buffer, asks for the size in bytes. A negative answer is an error, and
  // zero means there is no string; both give an empty text.
  const LONG bytes = ImmGetCompositionStringW(context.get(), kind, nullptr, 0);
  if (bytes <= 0) return {};
  // The size is in bytes and the buffer is in UTF-16 units, so 6 bytes make 3 units.
  std::u16string text(static_cast<std::size_t>(bytes) / sizeof(char16_t), u'\0');
  const LONG got = ImmGetCompositionStringW(context.get(), kind, text.data(), static_cast<DWORD>(bytes));
  // A failing second call, which returns a negative value, is clamped to 0 and gives an empty
  // text. A shorter answer than the size first reported trims the text to what was written.
  text.resize(static_cast<std::size_t>(std::clamp<LONG>(got, 0, bytes)) / sizeof(char16_t));
  return text;
}

LONG SystemImeCalls::composition_cursor(HWND window) {
  const Context context(window);
  // The returned cursor is in code units from the start of the composition string. The caller
  // clamps it to the pre-edit text.
  return context.get() == nullptr ? 0 : ImmGetCompositionStringW(context.get(), GCS_CURSORPOS, nullptr, 0);
}

void SystemImeCalls::set_composition_window(HWND window, const COMPOSITIONFORM& form) {
  const Context context(window);
  if (context.get() == nullptr) return;
  // The IMM setters take a non-const pointer, so a local copy is passed instead of the caller's
  // form.
  COMPOSITIONFORM copy = form;
  ImmSetCompositionWindow(context.get(), &copy);
}

void SystemImeCalls::set_composition_font(HWND window, const LOGFONTW& font) {
  const Context context(window);
  if (context.get() == nullptr) return;
  LOGFONTW copy = font;
  ImmSetCompositionFontW(context.get(), &copy);
}

void SystemImeCalls::set_candidate_window(HWND window, const CANDIDATEFORM& form) {
  const Context context(window);
  if (context.get() == nullptr) return;
  CANDIDATEFORM copy = form;
  ImmSetCandidateWindow(context.get(), &copy);
}

void SystemImeCalls::cancel_composition(HWND window) {
  const Context context(window);
  if (context.get() != nullptr) ImmNotifyIME(context.get(), NI_COMPOSITIONSTR, CPS_CANCEL, 0);
}

POINT SystemImeCalls::client_to_screen(HWND window, POINT point) {
  ClientToScreen(window, &point);
  return point;
}

LRESULT SystemImeCalls::default_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(window, message, wparam, lparam);
}

InputComposition::InputComposition(text::Editor& editor, CompositionHost& host, ImeCalls& ime)
    : editor_(editor), host_(host), ime_(ime) {}

bool InputComposition::handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  switch (message) {
    // With ISC_SHOWUICOMPOSITIONWINDOW cleared, the default procedure suppresses the system
    // composition window.
    case WM_IME_SETCONTEXT:
      // The pane draws the composition itself; the input method keeps its
      // candidate and status windows.
      result = ime_.default_window_procedure(window, message, wparam,
                                             lparam & ~static_cast<LPARAM>(ISC_SHOWUICOMPOSITIONWINDOW));
      return true;
    case WM_IME_STARTCOMPOSITION:
      start(window);
      result = 0;
      return true;
    case WM_IME_COMPOSITION:
      compose(window, lparam);
      result = 0;
      return true;
    case WM_IME_ENDCOMPOSITION:
      end();
      result = 0;
      return true;
    case WM_IME_REQUEST:
      switch (wparam) {
        case IMR_QUERYCHARPOSITION:
        case IMR_RECONVERTSTRING:
        case IMR_CONFIRMRECONVERTSTRING:
        case IMR_DOCUMENTFEED:
          result = answer(window, wparam, lparam);
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

void InputComposition::start(HWND window) {
  editor_.begin_composition();
  composing_ = true;
  preedit_.clear();
  preedit_caret_ = 0;
  place_windows(window);
}

// A message may carry a result and the next composition's pre-edit text at
// once; one that carries neither ends the pre-edit (a cancelled composition).
void InputComposition::compose(HWND window, LPARAM changes) {
  // The result is committed before the new pre-edit text is read. This way, a message carrying
  // both inserts the finished text and then shows the next composition after it.
  if ((changes & GCS_RESULTSTR) != 0) {
    const std::u16string result = ime_.composition_string(window, GCS_RESULTSTR);
    preedit_.clear();
    preedit_caret_ = 0;
    editor_.commit_input(result, 0, 0);
  }
  if ((changes & GCS_COMPSTR) != 0) {
    preedit_ = ime_.composition_string(window, GCS_COMPSTR);
    // Without GCS_CURSORPOS the caret sits at the end of the pre-edit text.
    const LONG cursor = (changes & GCS_CURSORPOS) != 0 ? ime_.composition_cursor(window)
                                                       : static_cast<LONG>(preedit_.size());
    // The clamp keeps the caret inside the text: a cursor of 5 on a 3-unit pre-edit becomes 3, and
    // a negative (error) cursor becomes 0.
    preedit_caret_ = static_cast<std::size_t>(std::clamp<LONG>(cursor, 0, static_cast<LONG>(preedit_.size())));
  } else if ((changes & GCS_RESULTSTR) == 0) {
    preedit_.clear();
    preedit_caret_ = 0;
  }
  host_.preedit_changed();
  // The windows are moved only between start and end. A composition message after end, such as one
  // following complete, leaves them alone.
  if (composing_) place_windows(window);
}

void InputComposition::end() {
  composing_ = false;
  // The pane is told only when there was pre-edit text to erase.
  if (preedit_.empty()) return;
  preedit_.clear();
  preedit_caret_ = 0;
  host_.preedit_changed();
}

// The input method's CPS_COMPLETE would do, but Wine's sends its result to
// the window that has the focus by then.
void InputComposition::complete(HWND window) {
  if (!composing_) return;
  // The pre-edit text is taken out before end(), which then finds it empty and does not redraw.
  // Redrawing happens once, after the commit below.
  const std::u16string shown = std::exchange(preedit_, {});
  end();
  if (!shown.empty()) {
    editor_.commit_input(shown, 0, 0);
    host_.preedit_changed();
  }
  // The cancel comes last, so the input method drops the string now committed from the pane's copy
  // and does not deliver it a second time.
  ime_.cancel_composition(window);
}

LONG InputComposition::preedit_caret_x() {
  // For example, with the caret at x 100 and the first two pre-edit units 30 pixels wide, the x is
  // 130.
  return host_.caret_rect().left + host_.advance(std::u16string_view(preedit_).substr(0, preedit_caret_));
}

// The composition window at the caret, where the pre-edit text starts, in
// the pane's font; the candidate window at the pre-edit caret, kept off the
// caret's row.
void InputComposition::place_windows(HWND window) {
  const RECT caret = host_.caret_rect();
  const RECT text = host_.text_rect();
  COMPOSITIONFORM composition{};
  // CFS_FORCE_POSITION places the composition window at this exact point rather than letting the
  // input method adjust it.
  composition.dwStyle = CFS_POINT | CFS_FORCE_POSITION;
  composition.ptCurrentPos = {caret.left, caret.top};
  ime_.set_composition_window(window, composition);
  ime_.set_composition_font(window, host_.font());
  CANDIDATEFORM candidates{};
  candidates.dwIndex = 0;
  // CFS_EXCLUDE with rcArea set to the caret's row, across the full text width, keeps the
  // candidate list from covering the row being typed.
  candidates.dwStyle = CFS_EXCLUDE;
  candidates.ptCurrentPos = {preedit_caret_x(), caret.top};
  candidates.rcArea = {text.left, caret.top, text.right, caret.bottom};
  ime_.set_candidate_window(window, candidates);
}

LRESULT InputComposition::answer(HWND window, WPARAM request, LPARAM data) {
  switch (request) {
    case IMR_QUERYCHARPOSITION:
      // A null IMECHARPOSITION is answered 0. For the RECONVERTSTRING requests, a null pointer
      // instead means a size query, which context_string answers.
      if (data == 0) return 0;
      return char_position(window, *reinterpret_cast<IMECHARPOSITION*>(data));
    case IMR_RECONVERTSTRING:
      return context_string(reinterpret_cast<RECONVERTSTRING*>(data), true);
    case IMR_DOCUMENTFEED:
      return context_string(reinterpret_cast<RECONVERTSTRING*>(data), false);
    case IMR_CONFIRMRECONVERTSTRING:
      if (data == 0) return FALSE;
      return confirm_reconversion(*reinterpret_cast<const RECONVERTSTRING*>(data));
    default:
      return 0;
  }
}

// A character of the pre-edit text (or the caret, with none): its top left
// and its row's height, and the pane's text area, on the screen.
LRESULT InputComposition::char_position(HWND window, IMECHARPOSITION& position) {
  // A position equal to the pre-edit length is allowed: it names the place just after the last
  // character.
  if (position.dwCharPos > preedit_.size()) return FALSE;
  const RECT caret = host_.caret_rect();
  const RECT text = host_.text_rect();
  // The character's x is the caret's x plus the width of the pre-edit text before it. Every
  // character shares the caret's row top and height.
  const LONG x = caret.left + host_.advance(std::u16string_view(preedit_).substr(0, position.dwCharPos));
  position.pt = ime_.client_to_screen(window, POINT{x, caret.top});
  position.cLineHeight = static_cast<UINT>(height(caret));
  // The text area's two corners are converted one by one, because client_to_screen maps only
  // points.
  const POINT top_left = ime_.client_to_screen(window, POINT{text.left, text.top});
  const POINT bottom_right = ime_.client_to_screen(window, POINT{text.right, text.bottom});
  position.rcDocument = {top_left.x, top_left.y, bottom_right.x, bottom_right.y};
  return TRUE;
}

// Reconversion takes the selection, when it lies in the offered text; the
// document feed gives the text around the caret, outside any composition.
LRESULT InputComposition::context_string(RECONVERTSTRING* into, bool selection) {
  // Reconversion is refused while composing and when nothing is selected. The document feed has
  // neither condition.
  if (selection && (composing_ || !editor_.has_selection())) return 0;
  const text::TextSpan context = text::input_context(editor_);
  const text::Position target_start = selection ? editor_.selection_start() : editor_.caret();
  const text::Position target_end = selection ? editor_.selection_end() : editor_.caret();
  // The target must lie wholly inside the offered context text, or there is no answer.
  if (target_start < context.start || target_end > context.end) return 0;
  const auto length = static_cast<std::size_t>(context.end - context.start);
  // The text follows the structure, ended by a zero that it does not count.
  const std::size_t size = sizeof(RECONVERTSTRING) + (length + 1) * sizeof(char16_t);
  // A null buffer is a size query. For example, a 10-unit context needs sizeof(RECONVERTSTRING) +
  // 22 bytes.
  if (into == nullptr) return static_cast<LRESULT>(size);
  // A buffer smaller than the size this code reported gets 0, and nothing is written into it.
  if (into->dwSize < size) return 0;
  into->dwVersion = 0;
  into->dwStrLen = static_cast<DWORD>(length);
  into->dwStrOffset = sizeof(RECONVERTSTRING);
  into->dwCompStrLen = static_cast<DWORD>(target_end - target_start);
  // Lengths are in characters, but offsets are in bytes from the structure's start. A target that
  // begins 4 units into the context therefore gets offset 8.
  into->dwCompStrOffset = static_cast<DWORD>((target_start - context.start) * sizeof(char16_t));
  into->dwTargetStrLen = into->dwCompStrLen;
  into->dwTargetStrOffset = into->dwCompStrOffset;
  auto* out = reinterpret_cast<char16_t*>(reinterpret_cast<BYTE*>(into) + into->dwStrOffset);
  editor_.document().copy_to(context.start, static_cast<text::Position>(length), out);
  out[length] = u'\0';
  // Only reconversion records where the offered text began. confirm_reconversion needs it to turn
  // the input method's offsets back into document positions.
  if (selection) reconversion_start_ = context.start;
  return static_cast<LRESULT>(size);
}

// The input method may widen or narrow what it reconverts: that becomes the
// selection, which the composition then replaces.
LRESULT InputComposition::confirm_reconversion(const RECONVERTSTRING& confirmed) {
  // A value of -1 means no reconversion string is outstanding. An odd byte offset cannot fall on a
  // UTF-16 unit.
  if (reconversion_start_ < 0 || confirmed.dwCompStrOffset % sizeof(char16_t) != 0) return FALSE;
  const auto start = static_cast<text::Position>(confirmed.dwCompStrOffset / sizeof(char16_t));
  const auto end = start + static_cast<text::Position>(confirmed.dwCompStrLen);
  // The confirmed span must lie inside the offered string's length.
  if (end > static_cast<text::Position>(confirmed.dwStrLen)) return FALSE;
  const text::Position text_end = reconversion_start_ + static_cast<text::Position>(confirmed.dwStrLen);
  // The check refuses a span that would now run past the document's end.
  if (text_end > editor_.document().size()) return FALSE;
  // For example, with the offered text at 50, offset 6 and length 2 give start 3 and end 5. The
  // selection then covers 53 to 55, with 55 passed first.
  editor_.set_caret(reconversion_start_ + end, reconversion_start_ + start);
  // The string is used once: a second confirmation without a new IMR_RECONVERTSTRING is refused.
  reconversion_start_ = -1;
  return TRUE;
}

}  // namespace fuli
