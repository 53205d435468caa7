// How many lines one Calculate run may put into the results pane. A period
// count can be as large as 2147483647, which no text pane can hold; the run
// stops at this many period lines instead of exhausting memory.
#pragma once

#include <cstdint>
#include <string>

namespace fuli {

// Period lines of one run; the total line comes on top of them.
inline constexpr std::int32_t kMaxPanePeriodLines = 2'000'000;

// The message of the failure that stops a run at the limit.
inline std::string pane_limit_message() {
  return "Too many lines for the results pane: at most " +
         std::to_string(kMaxPanePeriodLines) + " period lines";
}

}  // namespace fuli
