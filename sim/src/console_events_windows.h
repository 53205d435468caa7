// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+C, Ctrl+Break and the closing of the console while a results file is
// written (Windows).
#pragma once

namespace fuli::detail {

// From the first call on, those console events end the program as Windows'
// own handler does (ExitProcess with STATUS_CONTROL_C_EXIT), but only once no
// ReplacingTarget lives: a temporary file that has left its deletion mark to
// take the target's place either gets there or gets the mark back first.
void end_on_console_events();

// Holds the console events back while it lives.
class ReplacingTarget {
 public:
  ReplacingTarget();
  ~ReplacingTarget();
  ReplacingTarget(const ReplacingTarget&) = delete;
  ReplacingTarget& operator=(const ReplacingTarget&) = delete;
};

}  // namespace fuli::detail
