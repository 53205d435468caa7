// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress_line.h"

#include "standard_streams.h"

namespace fuli::cli {

namespace {

// Short runs show nothing; longer ones are redrawn four times a second.
constexpr auto kFirstShown = std::chrono::milliseconds(500);
constexpr auto kRedrawn = std::chrono::milliseconds(250);

void write_error(const std::string& text) {
  // Progress is a courtesy: a terminal that takes none of it changes nothing.
  write_to(Stream::kError, text);
}

}  // namespace

ProgressLine::ProgressLine() : enabled_(is_terminal(Stream::kError)), started_(Clock::now()) {}

void ProgressLine::update(std::int64_t done, std::int64_t total) {
  if (!enabled_) return;
  const auto now = Clock::now();
  if (now - started_ < kFirstShown || (shown_width_ > 0 && now - shown_ < kRedrawn)) return;
  std::string text = "fuli-sim: " + std::to_string(done) + " of " + std::to_string(total) + " periods";
  const std::size_t width = text.size();
  if (width < shown_width_) text.append(shown_width_ - width, ' ');
  write_error("\r" + text);
  shown_width_ = width;
  shown_ = now;
}

void ProgressLine::hide() {
  if (shown_width_ == 0) return;
  std::string blank(shown_width_ + 2, ' ');
  blank.front() = blank.back() = '\r';
  write_error(blank);
  shown_width_ = 0;
}

}  // namespace fuli::cli
