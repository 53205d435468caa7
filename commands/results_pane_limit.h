// SPDX-License-Identifier: GPL-3.0-or-later
// How many lines one Calculate run may put into the results pane. A period
// count can be as large as 2147483647, which no text pane can hold; the run
// stops at the window's limit instead of exhausting memory.
#pragma once

#include <cstdint>
#include <string>

namespace fuli {

// Period lines of one run, unless the window sets a limit of its own; the
// total line comes on top of them.
inline constexpr std::int32_t kMaxPanePeriodLines = 2'000'000;

// The message of the failure that stops a run at the limit.
inline std::string pane_limit_message(std::int32_t limit) {
  return "Too many lines for the results pane: at most " + std::to_string(limit) + " period lines";
}

}  // namespace fuli
