// SPDX-License-Identifier: GPL-3.0-or-later
#include "options.h"

#include <string_view>

#include "fuli/decimal_separator.h"

namespace fuli::cli {

// The rules it states about negative numbers, '--' and the options that take a value are those of
// reads_as_number, option_word and parse_options below.
const char kUsage[] =
    "Usage: fuli-sim [OPTION]... PRINCIPAL RATE PERIODS [UNIT]\n"
    "Compound growth period by period: one line per period n = 1..PERIODS with\n"
    "PRINCIPAL x (1 + RATE)^n, then a line with the sum of all period values.\n"
    "RATE is the rate per period as a fraction (0.05 for 5 %). UNIT names the\n"
    "period in every line (default: \xE5\xB9\xB4).\n"
    "\n"
    "Options may stand before, between or after the operands. An argument that\n"
    "reads as a number, '-' then a digit or the decimal separator (-0.05), is an\n"
    "operand.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE            write the results file FILE (code page 936,\n"
    "                               CR LF line ends) instead of standard output;\n"
    "                               FILE '-' is standard output\n"
    "      --chart FILE.svg         write the chart of the period values as an SVG\n"
    "                               file instead of the lines (a run of any\n"
    "                               length, cut down to the chart's width)\n"
    "      --format text|csv        text lines (default) or CSV with a\n"
    "                               'period,value' header and a 'total' row\n"
    "      --decimal-separator C    the decimal separator of numbers read and\n"
    "                               written (default: the locale's, else '.'); a\n"
    "                               visible ASCII character, not a digit, a sign,\n"
    "                               'e' or 'E'\n"
    "  -h, --help                   show this help and exit\n"
    "  -V, --version                show the version and exit\n"
    "      --                       end of options: every later argument is an\n"
    "                               operand, such as a unit named -x\n"
    "\n"
    "Exit status: 0 when every line was written, 1 when the run failed (the\n"
    "lines before the failure are written, the message goes to standard error)\n"
    "or the file could not be written, 2 on a wrong command line.\n"
    "\n"
    "Example: fuli-sim 1000 0.05 3\n";

namespace {

// Names match exactly, so CSV or Text is refused.
Format format_named(const std::string& name) {
  if (name == "text") return Format::kText;
  if (name == "csv") return Format::kCsv;
  throw UsageError("unknown format '" + name + "' (use text or csv)");
}

bool valid_separator(const std::string& text) {
  // One byte only: a character of more than one UTF-8 byte fails here.
  return text.size() == 1 && usable_decimal_separator(text[0]);
}

char separator_given(const std::string& text) {
  if (!valid_separator(text)) {
    throw UsageError("the decimal separator must be one visible ASCII character other than a digit, "
                     "a sign, 'e' and 'E', not '" + text + "'");
  }
  return text[0];
}

std::optional<std::string> output_given(const std::string& path) {
  if (path.empty()) throw UsageError("the output file name is empty (use - for standard output)");
  // A later -o - replaces an earlier file name, since each output option overwrites the one before
  // it.
  if (path == "-") return std::nullopt;
  return path;
}

// "-5", "-0.05", "-.5": a negative number, not an option.
bool reads_as_number(const std::string& argument, char separator) {
  // With ',' as the separator, -,5 is a number and -x is not; a lone '-' is too short and is kept
  // as an operand by parse_options.
  return argument.size() >= 2 && argument[0] == '-' &&
         ((argument[1] >= '0' && argument[1] <= '9') || argument[1] == separator);
}

// An option as typed: "--name value", "--name=value", "-o value", "-h".
struct OptionWord {
  std::string name;
  std::optional<std::string> attached;  // the value after "="
  bool takes_value;
};

OptionWord option_word(const std::string& argument) {
  // Only long options split at '=': -o=x keeps the whole word as its name, takes no value and is
  // refused as unknown.
  const auto equals = argument.starts_with("--") ? argument.find('=') : std::string::npos;
  OptionWord word{argument.substr(0, equals), std::nullopt, false};
  if (equals != std::string::npos) word.attached = argument.substr(equals + 1);
  word.takes_value = word.name == "--output" || word.name == "-o" || word.name == "--format" ||
                     word.name == "--decimal-separator" || word.name == "--chart";
  return word;
}

// The separator that decides which arguments read as numbers: the last valid
// --decimal-separator before "--", wherever it stands, else the locale's.
char separator_of(const std::vector<std::string>& arguments, char locale_separator) {
  char separator = locale_separator;
  for (std::size_t i = 0; i < arguments.size() && arguments[i] != "--"; ++i) {
    if (arguments[i].size() < 2 || arguments[i][0] != '-') continue;
    const OptionWord word = option_word(arguments[i]);
    // The name test can pass only with an attached value, as --decimal-separator always takes one;
    // --decimal-separator=x with an invalid x is skipped here and refused by parse_options.
    if (!word.takes_value || word.attached) {
      if (word.name == "--decimal-separator" && valid_separator(*word.attached)) {
        separator = (*word.attached)[0];
      }
      continue;
    }
    // The value of any option is stepped over, so in --output --decimal-separator the second word
    // is a file name and not read as an option.
    if (++i < arguments.size() && word.name == "--decimal-separator" && valid_separator(arguments[i])) {
      separator = arguments[i][0];
    }
  }
  return separator;
}

}  // namespace

Options parse_options(const std::vector<std::string>& arguments, char locale_separator) {
  Options options;
  options.decimal_separator = separator_of(arguments, locale_separator);
  std::vector<std::string> positional;
  bool options_ended = false;
  bool format_given = false;

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Words after '--', plain words, a lone '-' and negative numbers are all operands.
    if (options_ended || argument.size() < 2 || argument[0] != '-' ||
        reads_as_number(argument, options.decimal_separator)) {
      positional.push_back(argument);
      continue;
    }
    // Once options have ended, a second '--' is taken as an operand by the test above.
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    // Help and version return at once, without operands; an error in an argument before them is
    // still thrown first.
    if (argument == "-h" || argument == "--help") {
      options.action = Action::kHelp;
      return options;
    }
    if (argument == "-V" || argument == "--version") {
      options.action = Action::kVersion;
      return options;
    }

    const OptionWord word = option_word(argument);
    // Single-dash words other than -o, -h and -V, and long names that take no value, end here.
    if (!word.takes_value) throw UsageError("unknown option '" + argument + "'");
    std::string value;
    // An attached value may be empty, as in --output=, and is refused by the checks below; a
    // separate value is taken even when it begins with '-', so -o -x writes to a file named -x.
    if (word.attached) {
      value = *word.attached;
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      throw UsageError("option '" + word.name + "' needs a value");
    }

    if (word.name == "--output" || word.name == "-o") {
      options.output = output_given(value);
    } else if (word.name == "--format") {
      options.format = format_named(value);
      format_given = true;
    } else if (word.name == "--chart") {
      if (value.empty()) throw UsageError("the chart file name is empty");
      options.chart = value;
    } else {
      // The only name left is --decimal-separator; here an invalid value is an error, though
      // separator_of passed over it.
      options.decimal_separator = separator_given(value);
    }
  }

  // format_given is set by any --format, so even --format text conflicts with --chart.
  if (options.chart && (options.output || format_given)) {
    throw UsageError("--chart writes a chart, not lines: leave out --output and --format");
  }
  if (positional.size() < 3) throw UsageError("PRINCIPAL, RATE and PERIODS are needed");
  if (positional.size() > 4) throw UsageError("too many arguments: '" + positional[4] + "'");
  options.principal = positional[0];
  options.rate = positional[1];
  options.periods = positional[2];
  // Without a fourth operand, unit keeps the value Options starts with.
  if (positional.size() == 4) options.unit = positional[3];
  return options;
}

}  // namespace fuli::cli
