#include "options.h"

#include <string_view>

namespace fuli::cli {

const char kUsage[] =
    "Usage: fuli-sim [OPTION]... PRINCIPAL RATE PERIODS [UNIT]\n"
    "Compound growth period by period: one line per period n = 1..PERIODS with\n"
    "PRINCIPAL x (1 + RATE)^n, then a line with the sum of all period values.\n"
    "RATE is the rate per period as a fraction (0.05 for 5 %). UNIT names the\n"
    "period in every line (default: \xE5\xB9\xB4).\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE            write the results file FILE (code page 936,\n"
    "                               CR LF line ends) instead of standard output\n"
    "      --format text|csv        text lines (default) or CSV with a\n"
    "                               'period,value' header and a 'total' row\n"
    "      --decimal-separator C    the decimal separator of numbers read and\n"
    "                               written (default: the locale's, else '.')\n"
    "  -h, --help                   show this help and exit\n"
    "      --version                show the version and exit\n"
    "      --                       end of options: later arguments such as -1\n"
    "                               are numbers\n"
    "\n"
    "Exit status: 0 when every line was written, 1 when the run failed (the\n"
    "lines before the failure are written, the message goes to standard error)\n"
    "or the file could not be written, 2 on a wrong command line.\n"
    "\n"
    "Example: fuli-sim 1000 0.05 3\n";

namespace {

Format format_named(const std::string& name) {
  if (name == "text") return Format::kText;
  if (name == "csv") return Format::kCsv;
  throw UsageError("unknown format '" + name + "' (use text or csv)");
}

char separator_given(const std::string& text) {
  if (text.size() != 1 || static_cast<unsigned char>(text[0]) >= 0x80) {
    throw UsageError("the decimal separator must be exactly one ASCII character, not '" + text + "'");
  }
  return text[0];
}

}  // namespace

Options parse_options(const std::vector<std::string>& arguments) {
  Options options;
  std::vector<std::string> positional;
  bool options_ended = false;

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      positional.push_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    if (argument == "-h" || argument == "--help" || argument == "--version") {
      options.action = argument == "--version" ? Action::kVersion : Action::kHelp;
      return options;
    }

    // An option with a value, given as "--name value", "--name=value" or "-o value".
    const auto equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const bool takes_value = name == "--output" || name == "-o" || name == "--format" ||
                             name == "--decimal-separator";
    if (!takes_value || (equals != std::string::npos && name == "-o")) {
      throw UsageError("unknown option '" + argument + "' (put -- before numbers that start with -)");
    }
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      throw UsageError("option '" + name + "' needs a value");
    }

    if (name == "--output" || name == "-o") {
      options.output = value;
    } else if (name == "--format") {
      options.format = format_named(value);
    } else {
      options.decimal_separator = separator_given(value);
    }
  }

  if (positional.size() < 3) throw UsageError("PRINCIPAL, RATE and PERIODS are needed");
  if (positional.size() > 4) throw UsageError("too many arguments: '" + positional[4] + "'");
  options.principal = positional[0];
  options.rate = positional[1];
  options.periods = positional[2];
  if (positional.size() == 4) options.unit = positional[3];
  return options;
}

}  // namespace fuli::cli
