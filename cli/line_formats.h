// The bytes of each result line in the chosen output form.
#pragma once

#include <string>

#include "fuli/simulation.h"
#include "options.h"

namespace fuli::cli {

class LineFormat {
 public:
  // Text to a file is code page 936 with CR LF, as the window saves its pane;
  // text to standard output is UTF-8 with LF. CSV is ASCII with CR LF.
  LineFormat(Format format, bool to_file, char decimal_separator);

  void append_header(std::string& out) const;
  void append(std::string& out, const ResultLine& line) const;

 private:
  Format format_;
  bool to_file_;
  char decimal_separator_;
};

// A CSV field, quoted when it holds a comma, a quote or a line break.
void append_csv_field(std::string& out, const std::string& field);

}  // namespace fuli::cli
