// SPDX-License-Identifier: GPL-3.0-or-later
// The progress of a long run on a terminal: "periods done of total", rewritten
// in place on standard error a few times a second.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace fuli::cli {

class ProgressLine {
 public:
  // Shows nothing unless standard error is a terminal.
  ProgressLine();
  ~ProgressLine() { hide(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void update(std::int64_t done, std::int64_t total);
  // Clears the line, so that other output starts at the line's beginning.
  void hide();

 private:
  using Clock = std::chrono::steady_clock;
  bool enabled_;
  Clock::time_point started_;
  Clock::time_point shown_;
  std::size_t shown_width_ = 0;
};

}  // namespace fuli::cli
