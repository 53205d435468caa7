// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of the result lines in the chosen output form.
#pragma once

#include <cstddef>
#include <string>

#include "fuli/simulation.h"
#include "options.h"

namespace fuli::cli {

class LineFormat {
 public:
  // Text to a file is code page 936 with CR LF, as the window saves its pane;
  // text to standard output is UTF-8 with LF. CSV is ASCII with CR LF.
  LineFormat(Format format, bool to_file, char decimal_separator);

  // The form the simulation makes its lines in.
  LineForm line_form() const;
  void append_header(std::string& out) const;
  // Appends the run's next lines to out and returns how many; 0 at the end. A
  // failure of the run is thrown after the lines before it are in out.
  std::size_t append_lines(std::string& out, Simulation& run) const;

 private:
  Format format_;
  bool to_file_;
  char decimal_separator_;
};

// A CSV field, quoted when it holds a comma, a quote or a line break.
void append_csv_field(std::string& out, const std::string& field);

}  // namespace fuli::cli
