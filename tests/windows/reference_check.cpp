// SPDX-License-Identifier: GPL-3.0-or-later
// Holds this build's core to the exact reference's answers that the Linux
// build wrote (tests/reference/reference_cases.cpp, where the format is):
//   reference_check FILE
// Every extended real bit for bit, every text byte for byte.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuli/failure.h"
#include "fuli/number_forms.h"
#include "fuli/simulation.h"

namespace {

std::string from_hex(const std::string& field) {
  if (field == ".") return "";
  std::string bytes;
  for (std::size_t i = 0; i + 1 < field.size(); i += 2) bytes += char(std::stoi(field.substr(i, 2), nullptr, 16));
  return bytes;
}

std::string value_bytes(fuli::Extended value) { return std::string(reinterpret_cast<const char*>(&value), 10); }

fuli::Extended value_of(const std::string& bytes) {
  fuli::Extended value = 0;
  std::memcpy(&value, bytes.data(), 10);
  return value;
}

// The core's decimal text form as the reference file writes it: the value's
// bytes, or "" where the text is refused.
std::string core_decimal(const std::string& text, char separator) {
  try {
    return value_bytes(fuli::parse_decimal_text(text, separator));
  } catch (const fuli::Failure&) {
    return "";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: reference_check FILE\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  int passed = 0, failed = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string kind, separator_field;
    fields >> kind >> separator_field;
    const char separator = from_hex(separator_field).at(0);
    bool same;
    if (kind == "D") {
      std::string text, expected;
      fields >> text >> expected;
      same = core_decimal(from_hex(text), separator) == (expected == "-" ? "" : from_hex(expected));
    } else if (kind == "R") {
      std::string value, expected;
      fields >> value >> expected;
      same = fuli::render_result_number(value_of(from_hex(value)), separator) == from_hex(expected);
    } else {
      std::string principal, rate, periods, unit, failure;
      fields >> principal >> rate >> periods >> unit >> failure;
      std::vector<std::string> lines;
      for (std::string field; fields >> field;) lines.push_back(from_hex(field));
      const fuli::RunResult run = fuli::run_to_completion(
          {from_hex(principal), from_hex(rate), from_hex(periods), from_hex(unit), separator});
      same = run.lines == lines &&
             run.failure == (failure == "-" ? std::nullopt : std::optional<std::string>(from_hex(failure)));
    }
    if (same) {
      ++passed;
    } else if (++failed <= 10) {
      std::printf("differs from the reference: %s\n", line.substr(0, 300).c_str());
    }
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 && passed > 0 ? 0 : 1;
}
