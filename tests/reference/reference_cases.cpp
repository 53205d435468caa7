// SPDX-License-Identifier: GPL-3.0-or-later
// Writes seeded cases with the exact reference's answers, for a build that has
// no MPFR (the Windows build) to hold its core to:
//   reference_cases FILE COUNT SEED
// One case a line, fields separated by blanks, texts as hexadecimal bytes,
// extended reals as their 10 bytes in hexadecimal, "-" for none:
//   D separator text value-or-"-"          decimal text form
//   R separator value text                 result number form
//   S separator principal rate periods unit failure-or-"-" line...   a run
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "random_inputs.h"
#include "reference_forms.h"
#include "reference_simulation.h"

namespace fuli_reference {
namespace {

std::string hex_bytes(const void* data, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out.empty() ? "." : out;  // "." is the empty text
}

std::string text_field(const std::string& text) { return hex_bytes(text.data(), text.size()); }
std::string value_field(fuli::Extended value) { return hex_bytes(&value, 10); }

char random_separator(Draw& draw) { return draw.percent(80) ? '.' : ','; }

std::string random_rate(Draw& draw, char separator) {
  switch (draw.below(4)) {
    case 0: return std::string("0") + separator + "0" + std::to_string(draw.between(1, 99999));
    case 1: return std::to_string(draw.between(-3, 3));
    case 2: return std::to_string(draw.between(1, 999)) + "e" + std::to_string(draw.between(-8, 60));
    default: return random_decimal_text(draw, separator);
  }
}

}  // namespace
}  // namespace fuli_reference

int main(int argc, char** argv) {
  using namespace fuli_reference;
  if (argc != 4) {
    std::fputs("usage: reference_cases FILE COUNT SEED\n", stderr);
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  const int count = std::atoi(argv[2]);
  Draw draw(std::strtoull(argv[3], nullptr, 10));
  static constexpr const char* kUnits[] = {"\xC4\xEA", "\xD4\xC2", "\xC8\xD5", "", "weeks"};
  for (int i = 0; i < count; ++i) {
    const char separator = random_separator(draw);
    const std::string text = random_decimal_text(draw, separator);
    const auto value = parse_decimal_text(text, separator);
    out << "D " << text_field(std::string(1, separator)) << ' ' << text_field(text) << ' ' << (value ? value_field(*value) : "-")
        << '\n';

    const fuli::Extended number = draw.percent(50) ? random_extended(draw) : random_bit_pattern(draw);
    out << "R " << text_field(std::string(1, separator)) << ' ' << value_field(number) << ' '
        << text_field(render_result_number(number, separator)) << '\n';

    if (i % 50 != 0) continue;  // runs are long: one for every 50 numbers
    const std::string principal = draw.percent(50) ? std::to_string(draw.between(-100000, 100000))
                                                   : random_decimal_text(draw, separator);
    const std::string rate = random_rate(draw, separator);
    const std::string periods = std::to_string(draw.between(-1, 300));
    const std::string unit = kUnits[draw.below(std::size(kUnits))];
    const ReferenceRun run = simulate(principal, rate, periods, unit, separator);
    out << "S " << text_field(std::string(1, separator)) << ' ' << text_field(principal) << ' ' << text_field(rate) << ' '
        << text_field(periods) << ' ' << text_field(unit) << ' ' << (run.failure ? text_field(*run.failure) : "-");
    for (const auto& line : run.lines) out << ' ' << text_field(line);
    out << '\n';
  }
  return out.good() ? 0 : 1;
}
