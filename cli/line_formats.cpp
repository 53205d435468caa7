#include "line_formats.h"

#include "fuli/gbk.h"
#include "fuli/number_forms.h"

namespace fuli::cli {

LineFormat::LineFormat(Format format, bool to_file, char decimal_separator)
    : format_(format), to_file_(to_file), decimal_separator_(decimal_separator) {}

void LineFormat::append_header(std::string& out) const {
  if (format_ == Format::kCsv) out += "period,value\r\n";
}

void LineFormat::append(std::string& out, const ResultLine& line) const {
  if (format_ == Format::kCsv) {
    out += line.is_total ? std::string("total") : render_integer(line.period);
    out += ',';
    append_csv_field(out, render_result_number(line.value, decimal_separator_));
    out += "\r\n";
  } else if (to_file_) {
    out += line.text;
    out += "\r\n";
  } else {
    append_gbk_as_utf8(out, line.text);
    out += '\n';
  }
}

void append_csv_field(std::string& out, const std::string& field) {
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
