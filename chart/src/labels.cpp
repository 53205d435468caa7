// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuli/chart/labels.h"

#include <limits>

#include "fuli/number_forms.h"

namespace fuli::chart {
namespace {

// Code page 936 bytes of the fixed texts.
constexpr std::string_view kPeriodPrefix = "\xB5\xDA";            // 第
constexpr std::string_view kPeriodInfix = "\xCA\xD5\xD2\xE6=:";   // 收益=:
constexpr std::string_view kPrincipal = "\xBB\xF9\xCA\xFD\xA3\xBA";  // 基数：
constexpr std::string_view kRate = "\xC0\xFB\xC2\xCA\xA3\xBA";       // 利率：
constexpr std::string_view kTime = "\xCA\xB1\xBC\xE4\xA3\xBA";       // 时间：
constexpr std::string_view kUnit = "\xB5\xA5\xCE\xBB\xA3\xBA";       // 单位：
// Two ASCII spaces separate the title's fields.
constexpr std::string_view kGap = "  ";
constexpr std::string_view kOpen = "\xA3\xA8";                       // （
constexpr std::string_view kClose = "\xA3\xA9";                      // ）
constexpr std::string_view kOverflow = "\xD2\xE7\xB3\xF6\xA3\xAC";   // 溢出，
constexpr std::string_view kEndsAt = "\xCD\xBC\xD6\xB9\xD3\xDA";     // 图止于
constexpr std::string_view kNoFiniteValue = "\xCE\xDE\xD3\xD0\xCF\xDE\xD6\xB5";  // 无有限值

}  // namespace

// Labels go through the results pane's own rendering, so a tick reads exactly as the pane's line
// for that value.
std::string value_label(Extended value, char decimal_separator) {
  return render_result_number(value, decimal_separator);
}

// The range check uses min(), the smallest normal value. A power below it (subnormal or zero) or
// above max() (infinite) falls through to the scientific layout. For example, exponent 5000 gives
// "1E5000".
std::string decade_label(int exponent, char decimal_separator) {
  const Extended power = scale_by_power_of_ten(1.0L, exponent);
  if (power >= std::numeric_limits<Extended>::min() && power <= std::numeric_limits<Extended>::max()) {
    return render_result_number(power, decimal_separator);
  }
  return "1E" + std::to_string(exponent);
}

std::string period_label(std::int64_t period) {
  // A period number fits the 32-bit integer rendering; the count of a long
  // axis's ticks never goes past it.
  return render_integer(std::int32_t(period));
}

// The unit goes in exactly as the user typed it, with nothing between it and the period number or
// the infix.
std::string readout_text(std::int64_t period, const std::string& unit, Extended value, char decimal_separator) {
  std::string text(kPeriodPrefix);
  text += period_label(period);
  text += unit;
  text += kPeriodInfix;
  text += value_label(value, decimal_separator);
  return text;
}

// The four fields always appear. An early end adds a bracketed note: the overflow text is added
// only for kOverflow. With no finite value the note says so instead of naming a last period. A
// kCut end names the last period only, followed by the unit.
std::string title_text(const RunInputs& inputs, const SeriesRun& run) {
  std::string title;
  title.append(kPrincipal).append(inputs.principal).append(kGap);
  title.append(kRate).append(inputs.rate).append(kGap);
  // The period count is appended as its raw text, not the parsed number, so the title shows what
  // the field held.
  title.append(kTime).append(inputs.period_count).append(kGap);
  title.append(kUnit).append(inputs.unit);
  if (run.end == SeriesEnd::kComplete) return title;
  title.append(kOpen);
  if (run.end == SeriesEnd::kOverflow) title.append(kOverflow);
  if (run.end == SeriesEnd::kOverflow && run.periods == 0) {
    title.append(kNoFiniteValue);
  } else {
    title.append(kEndsAt).append(kPeriodPrefix).append(period_label(run.periods)).append(inputs.unit);
  }
  return title.append(kClose);
}

}  // namespace fuli::chart
