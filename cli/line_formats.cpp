// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_formats.h"

#include "fuli/number_forms.h"

namespace fuli::cli {

namespace {

// CSV rows are made from the lines one at a time, this many a call.
constexpr std::size_t kCsvRowsAtOnce = 512;

}  // namespace

LineFormat::LineFormat(Format format, bool to_file, char decimal_separator)
    : format_(format), to_file_(to_file), decimal_separator_(decimal_separator) {}

LineForm LineFormat::line_form() const {
  // A CSV row is made from the line's fields, so the form of its text is not needed.
  if (format_ == Format::kCsv) return {};  // only the values are used
  return to_file_ ? LineForm{LineEncoding::CodePage936, "\r\n"} : LineForm{LineEncoding::Utf8, "\n"};
}

void LineFormat::append_header(std::string& out) const {
  if (format_ == Format::kCsv) out += "period,value\r\n";
}

std::size_t LineFormat::append_lines(std::string& out, Simulation& run) const {
  if (format_ == Format::kText) return run.append_lines(out);
  std::size_t rows = 0;
  // At most kCsvRowsAtOnce rows a call, so out grows in bounded pieces; 0 is returned only when
  // the run has no next line.
  for (; rows < kCsvRowsAtOnce; ++rows) {
    const auto line = run.next();
    if (!line) break;
    // The total row carries the word total where the period number stands.
    out += line->is_total ? std::string("total") : render_integer(line->period);
    out += ',';
    append_csv_field(out, render_result_number(line->value, decimal_separator_));
    out += "\r\n";
  }
  return rows;
}

void append_csv_field(std::string& out, const std::string& field) {
  // A field without these characters goes as is; any other is quoted with its quotes doubled, so
  // a"b becomes "a""b" and, with a comma separator, 1,5 becomes "1,5".
  if (field.find_first_of(",\"\r\n") == std::string::npos) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace fuli::cli
