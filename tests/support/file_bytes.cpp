// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/file_bytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fuli::testing {

// Binary mode keeps line ends untouched, and a file that cannot be opened throws rather than
// reading as empty.
std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_bytes(const std::string& path, const std::string& bytes) {
  // Truncation replaces any old content; the stream is checked after close so that a failed final
  // flush is reported as well.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace fuli::testing
