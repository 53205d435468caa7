// SPDX-License-Identifier: GPL-3.0-or-later
// The results pane the window had before its own, as the baseline of the
// benchmarks: a multi-line edit control. Lines are queued and moved into the
// control in steps short enough that the window can be kept alive between
// them: the control's cost per line grows with the text it already holds, so
// one large insert would stand the window still.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fuli::bench {

// Period lines of one run that pane took. The edit control spends time on the
// whole text it holds at every insertion (under Wine about 1 to 2 us a line
// held, besides 40 to 70 us a line inserted).
inline constexpr std::int32_t kEditControlPanePeriodLines = 100'000;

class EditControlPane {
 public:
  explicit EditControlPane(HWND edit) : edit_(edit) { empty(); }

  void empty();
  // The lines reach the control at the next flush, each as appending a line does:
  // after a line break, or with CR LF before it when the text ends open.
  void queue(const std::vector<std::string>& gbk_lines);
  // Moves the queued lines into the control. After each step `between` gets
  // the number of lines moved so far and returns false to drop the rest.
  void flush(const std::function<bool(long long moved)>& between);
  bool has_queued() const { return next_ < queued_.size(); }
  // The control's whole text, line breaks as CR LF.
  std::wstring text() const;

 private:
  bool ends_open() const;
  void insert_at_end(const std::wstring& text);

  HWND edit_;
  std::vector<std::string> queued_;
  std::size_t next_ = 0;
  std::size_t step_lines_ = 0;  // set by empty(), which the constructor calls
};

}  // namespace fuli::bench
