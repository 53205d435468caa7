// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit_control_pane.h"

#include <algorithm>
#include <chrono>

#include "wide_text.h"

namespace fuli::bench {
namespace {

// Each step into the control takes between half this long and this long; the
// window is kept alive between steps. Part of a step's time is spent on the
// text already in the control, so the steps are sized by their measured time.
constexpr double kStepSeconds = 0.3;
constexpr std::size_t kMinStepLines = 16;
constexpr std::size_t kFirstStepLines = 256;
constexpr std::size_t kMaxStepLines = 65'536;

}  // namespace

void EditControlPane::empty() {
  queued_.clear();
  next_ = 0;
  step_lines_ = kFirstStepLines;
  SetWindowTextW(edit_, L"");
}

void EditControlPane::queue(const std::vector<std::string>& gbk_lines) {
  if (next_ == queued_.size()) {
    queued_.clear();
    next_ = 0;
  }
  queued_.insert(queued_.end(), gbk_lines.begin(), gbk_lines.end());
}

bool EditControlPane::ends_open() const {
  const auto length = static_cast<WPARAM>(GetWindowTextLengthW(edit_));
  if (length == 0) return false;
  const auto last_line = SendMessageW(edit_, EM_LINEFROMCHAR, length, 0);
  return static_cast<WPARAM>(SendMessageW(edit_, EM_LINEINDEX, static_cast<WPARAM>(last_line), 0)) != length;
}

void EditControlPane::insert_at_end(const std::wstring& text) {
  const auto length = static_cast<WPARAM>(GetWindowTextLengthW(edit_));
  SendMessageW(edit_, EM_SETSEL, length, static_cast<LPARAM>(length));
  SendMessageW(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void EditControlPane::flush(const std::function<bool(long long moved)>& between) {
  if (!has_queued()) return;
  bool open = ends_open();
  long long moved = 0;
  std::wstring step;
  while (next_ < queued_.size()) {
    const std::size_t begin = next_;
    const std::size_t end = std::min(queued_.size(), begin + step_lines_);
    step.clear();
    for (; next_ < end; ++next_) {
      const std::wstring line = gbk_to_wide(queued_[next_]);
      if (open) {
        step += L"\r\n";
        step += line;
        open = !line.empty();
      } else {
        step += line;
        step += L"\r\n";
      }
    }
    const auto started = std::chrono::steady_clock::now();
    insert_at_end(step);
    // The control is drawn once the lines are in, not between the steps:
    // drawing its last lines walks the whole text once per line shown.
    ValidateRect(edit_, nullptr);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (seconds < kStepSeconds / 2 && end - begin == step_lines_)
      step_lines_ = std::min(step_lines_ * 2, kMaxStepLines);
    else if (seconds > kStepSeconds)
      step_lines_ = std::max(step_lines_ / 2, kMinStepLines);
    moved += static_cast<long long>(end - begin);
    if (!between(moved)) break;
  }
  queued_.clear();
  next_ = 0;
  InvalidateRect(edit_, nullptr, TRUE);
}

std::wstring EditControlPane::text() const {
  const int length = GetWindowTextLengthW(edit_);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(edit_, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(got, 0)));
  return text;
}

}  // namespace fuli::bench
