// SPDX-License-Identifier: GPL-3.0-or-later
// The result lines as the Calculate command writes them, in code page 936
// bytes, for building expected pane texts.
#pragma once

#include <string>
#include <string_view>

namespace fuli::testing {

inline const std::string kYear = "\xC4\xEA";   // 年
inline const std::string kMonth = "\xD4\xC2";  // 月

inline std::string period_line(int period, std::string_view unit, std::string_view value) {
  return "\xB5\xDA" + std::to_string(period) + std::string(unit) + "\xCA\xD5\xD2\xE6=:" +
         std::string(value);
}

inline std::string total_line(std::string_view count_text, std::string_view unit,
                              std::string_view total) {
  return std::string(count_text) + std::string(unit) + "\xD7\xDC\xBC\xC6\xCA\xD5\xD2\xE6=:" +
         std::string(total);
}

}  // namespace fuli::testing
