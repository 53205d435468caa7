// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of fuli-sim: what to run and where its lines go.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fuli::cli {

enum class Action { kRun, kHelp, kVersion };
enum class Format { kText, kCsv };

struct Options {
  Action action = Action::kRun;
  // PRINCIPAL, RATE, PERIODS and UNIT exactly as typed (UTF-8).
  std::string principal;
  std::string rate;
  std::string periods;
  std::string unit = "\xE5\xB9\xB4";  // 年
  std::optional<std::string> output;  // standard output when not given
  std::optional<std::string> chart;   // an SVG chart instead of the lines
  Format format = Format::kText;
  char decimal_separator = '.';
};

// A command line that cannot be run; exit status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Options may stand anywhere among the operands, up to "--". An argument that
// reads as a number ("-" then a digit or the decimal separator) is an operand.
// The decimal separator is the one given, otherwise locale_separator.
Options parse_options(const std::vector<std::string>& arguments, char locale_separator);

extern const char kUsage[];

}  // namespace fuli::cli
