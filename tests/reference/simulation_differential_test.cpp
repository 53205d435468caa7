// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs through the core and through the reference run: the same lines in
// the same order, and the same failure where the run stops, both line by line in
// code page 936 and in blocks in UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "differential_report.h"
#include "fuli/failure.h"
#include "fuli/gbk.h"
#include "fuli/simulation.h"
#include "random_inputs.h"
#include "reference_simulation.h"

namespace fuli_reference {
namespace {

struct Inputs {
  std::string principal, rate, period_count, unit;
  char separator = '.';
};

std::string describe(const Inputs& in) {
  return "principal \"" + in.principal + "\", rate \"" + in.rate + "\", periods \"" +
         in.period_count + "\", separator '" + in.separator + "'";
}

// The core's lines made in blocks in UTF-8 against the reference's lines converted.
bool same_utf8_blocks(const Inputs& in, const ReferenceRun& expected) {
  std::string wanted;
  for (const std::string& line : expected.lines) wanted += fuli::gbk_to_utf8(line) + "\n";
  fuli::Simulation simulation({in.principal, in.rate, in.period_count, in.unit, in.separator},
                              {fuli::LineEncoding::Utf8, "\n"});
  std::string made;
  std::optional<std::string> failure;
  try {
    while (simulation.append_lines(made) != 0) {
    }
  } catch (const fuli::Failure& f) {
    failure = f.message();
  }
  if (made == wanted && failure == expected.failure) return true;
  const auto at = std::mismatch(made.begin(), made.end(), wanted.begin(), wanted.end());
  ADD_FAILURE() << describe(in) << ": UTF-8 blocks differ at byte " << (at.first - made.begin())
                << "\n  reference failure: " << expected.failure.value_or("none")
                << "\n  core failure:      " << failure.value_or("none");
  return false;
}

// Returns true when both runs agree, reporting the first difference otherwise.
bool same_run(const Inputs& in) {
  const ReferenceRun expected = simulate(in.principal, in.rate, in.period_count, in.unit, in.separator);
  const fuli::RunResult actual =
      fuli::run_to_completion({in.principal, in.rate, in.period_count, in.unit, in.separator});
  if (expected.failure != actual.failure) {
    ADD_FAILURE() << describe(in) << "\n  reference failure: " << expected.failure.value_or("none")
                  << "\n  core failure:      " << actual.failure.value_or("none");
    return false;
  }
  for (std::size_t i = 0; i < expected.lines.size() || i < actual.lines.size(); ++i) {
    const std::string none = "(no line)";
    const std::string& e = i < expected.lines.size() ? expected.lines[i] : none;
    const std::string& a = i < actual.lines.size() ? actual.lines[i] : none;
    if (e != a) {
      ADD_FAILURE() << describe(in) << ", line " << i + 1 << "\n  reference: " << e
                    << "\n  core:      " << a;
      return false;
    }
  }
  return same_utf8_blocks(in, expected);
}

std::string random_rate(Draw& draw) {
  switch (draw.below(6)) {
    case 0: return "0.0" + std::to_string(draw.between(1, 99999));
    case 1: return "-0." + std::to_string(draw.between(1, 99999));
    case 2: return std::to_string(draw.between(-5, 5));
    case 3: return std::to_string(draw.between(1, 999)) + "e" + std::to_string(draw.between(-8, 400));
    case 4: return "1e-" + std::to_string(draw.between(1, 25));
    default: return random_decimal_text(draw, '.');
  }
}

TEST(SimulationDifferential, RandomRuns) {
  const int runs = std::max(1, differential_count() / 100);
  announce("SimulationDifferential", differential_seed(), runs);
  static constexpr const char* kUnits[] = {"\xC4\xEA", "\xD4\xC2", "\xC8\xD5", "", "weeks"};
  Draw draw(differential_seed() ^ 0x51D);
  int mismatches = 0;
  for (int i = 0; i < runs && mismatches < kMismatchesShown; ++i) {
    Inputs in;
    in.principal = draw.percent(50) ? std::to_string(draw.between(-100000, 100000))
                                    : random_decimal_text(draw, '.');
    in.rate = random_rate(draw);
    in.period_count = draw.percent(5) ? random_decimal_text(draw, '.') : std::to_string(draw.between(-2, 1000));
    in.unit = kUnits[draw.below(std::size(kUnits))];
    if (!same_run(in)) ++mismatches;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(SimulationDifferential, DocumentedAndLongRuns) {
  const Inputs cases[] = {
      {"1000", "0.05", "3", "\xC4\xEA"},
      {"1", "1", "20000", "\xC4\xEA"},          // overflows in the total after 16383 lines
      {"1", "-0.5", "16500", "\xC4\xEA"},       // down through the subnormals to zero
      {"1", "-3", "4", ""},
      {"1000", "0.5", "30000", "\xC4\xEA"},     // the total overflows near period 28,000
      {"1", "0.00001", "70000", "\xC4\xEA"},    // period numbers beyond sixteen bits
      {"1,5", "0,25", "12", "\xC4\xEA", ','},
  };
  for (const auto& in : cases) EXPECT_TRUE(same_run(in));
}

}  // namespace
}  // namespace fuli_reference
