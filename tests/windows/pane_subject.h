// A multi-line text box of the differential test of the results pane, as the
// steps see it: a window that takes keyboard and mouse messages, and its
// text, caret and selection read back after each step.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>

namespace fuli::test {

// The size of the results pane in the window at 96 pixels per inch.
inline constexpr int kPaneWidth = 496;
inline constexpr int kPaneHeight = 392;

struct PaneState {
  std::wstring text;  // line breaks as CR LF
  std::size_t selection_start = 0;
  std::size_t selection_end = 0;  // equal to the start: the caret, no selection

  bool operator==(const PaneState&) const = default;
};

class PaneSubject {
 public:
  virtual ~PaneSubject() = default;
  virtual HWND window() const = 0;
  virtual PaneState state() const = 0;
  // Where character `index` is drawn in the window's client area, or where
  // the text ends when `index` is its length.
  virtual POINT position_of(std::size_t index) const = 0;
};

// Windows' own multi-line edit control (ES_MULTILINE | ES_WANTRETURN |
// WS_VSCROLL), of the pane's size and with `font`, a child of `parent`.
std::unique_ptr<PaneSubject> make_edit_control(HWND parent, HFONT font);

}  // namespace fuli::test
