// SPDX-License-Identifier: GPL-3.0-or-later
// The system clipboard as the text engine's Clipboard: CF_UNICODETEXT with
// CR LF line breaks written, and read as it is (the engine's paste makes
// each line break its own).
#pragma once

#include <windows.h>

#include "fuli/text/editor.h"

namespace fuli {

class PaneClipboard : public text::Clipboard {
 public:
  explicit PaneClipboard(HWND owner) : owner_(owner) {}

  // Empty when the clipboard holds no text or cannot be opened.
  std::u16string read() override;
  void write(std::u16string_view text) override;
  // The range written as CR LF text straight into the clipboard's memory:
  // the clipboard's block is the only copy made.
  void write_from(const text::Document& text, text::Position start, text::Position end) override;

 private:
  // Puts `memory` on the clipboard, or frees it when the clipboard cannot take it.
  void hand_over(HGLOBAL memory);

  HWND owner_;
};

}  // namespace fuli
