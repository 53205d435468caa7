// SPDX-License-Identifier: GPL-3.0-or-later
// Input-method composition in the results pane, through IMM32: the pre-edit
// text of a composition, which the pane draws at its caret, the result
// inserted as one undo step, the input method's windows placed at the caret,
// and its questions about the text answered (a character's place, the text
// to reconvert, the text around the caret). The pane's own window class gets
// none of this from the system, unlike the edit control.
#pragma once

#include <windows.h>

#include <imm.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "fuli/text/editor.h"
#include "fuli/text/position.h"

namespace fuli {

// The calls a composition makes to the system: the window's input context
// and its default handling. Tests put a fake in their place, fed with
// composition strings, since an input method is seldom at hand.
class ImeCalls {
 public:
  virtual ~ImeCalls() = default;
  // The context's string of kind GCS_COMPSTR or GCS_RESULTSTR.
  virtual std::u16string composition_string(HWND window, DWORD kind) = 0;
  // The caret in the composition string (GCS_CURSORPOS), in code units.
  virtual LONG composition_cursor(HWND window) = 0;
  virtual void set_composition_window(HWND window, const COMPOSITIONFORM& form) = 0;
  virtual void set_composition_font(HWND window, const LOGFONTW& font) = 0;
  virtual void set_candidate_window(HWND window, const CANDIDATEFORM& form) = 0;
  // Drops the context's composition (ImmNotifyIME's CPS_CANCEL).
  virtual void cancel_composition(HWND window) = 0;
  virtual POINT client_to_screen(HWND window, POINT point) = 0;
  virtual LRESULT default_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) = 0;
};

// IMM32's context of the window and DefWindowProcW.
class SystemImeCalls final : public ImeCalls {
 public:
  std::u16string composition_string(HWND window, DWORD kind) override;
  LONG composition_cursor(HWND window) override;
  void set_composition_window(HWND window, const COMPOSITIONFORM& form) override;
  void set_composition_font(HWND window, const LOGFONTW& font) override;
  void set_candidate_window(HWND window, const CANDIDATEFORM& form) override;
  void cancel_composition(HWND window) override;
  POINT client_to_screen(HWND window, POINT point) override;
  LRESULT default_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
};

// What the composition needs of the pane.
class CompositionHost {
 public:
  virtual ~CompositionHost() = default;
  // The caret as high as its row, in client coordinates.
  virtual RECT caret_rect() = 0;
  // Where the pane draws text, in client coordinates.
  virtual RECT text_rect() = 0;
  // The width of `text` in the pane's font.
  virtual LONG advance(std::u16string_view text) = 0;
  virtual LOGFONTW font() = 0;
  // The pre-edit text or its caret changed: the pane draws them anew.
  virtual void preedit_changed() = 0;
};

class InputComposition {
 public:
  InputComposition(text::Editor& editor, CompositionHost& host, ImeCalls& ime);

  // Handles WM_IME_SETCONTEXT, WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION,
  // WM_IME_ENDCOMPOSITION and the questions of WM_IME_REQUEST it answers;
  // false for every other message, which goes to DefWindowProc.
  bool handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);

  bool composing() const { return composing_; }
  // The text being composed, drawn at the caret, underlined, and its caret.
  std::u16string_view preedit() const { return preedit_; }
  std::size_t preedit_caret() const { return preedit_caret_; }

  // Ends a composition under way with its pre-edit text inserted as shown,
  // as Qt's editors do when they lose the focus, so that leaving the pane
  // loses none of it; the input method's own composition is dropped.
  void complete(HWND window);

  // Places the input method's windows at the caret: the pane calls it when
  // the caret moves or the pane scrolls during a composition.
  void place_windows(HWND window);

 private:
  void start(HWND window);
  void compose(HWND window, LPARAM changes);
  void end();
  LRESULT answer(HWND window, WPARAM request, LPARAM data);
  LRESULT char_position(HWND window, IMECHARPOSITION& position);
  // The text around the caret for IMR_RECONVERTSTRING and
  // IMR_DOCUMENTFEED (which names no text of its own), the selection or the
  // caret as its composition string; the size it needs when `into` is null.
  LRESULT context_string(RECONVERTSTRING* into, bool selection);
  LRESULT confirm_reconversion(const RECONVERTSTRING& confirmed);
  // The pre-edit caret's x in client coordinates.
  LONG preedit_caret_x();

  text::Editor& editor_;
  CompositionHost& host_;
  ImeCalls& ime_;
  bool composing_ = false;
  std::u16string preedit_;
  std::size_t preedit_caret_ = 0;
  text::Position reconversion_start_ = -1;  // where the last string to reconvert began
};

}  // namespace fuli
