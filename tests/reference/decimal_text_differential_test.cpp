// SPDX-License-Identifier: GPL-3.0-or-later
// Random field texts through the core's decimal text form and the reference:
// the same extended real bit for bit (the sign of zero included), or both refuse.
#include <gtest/gtest.h>

#include <cfenv>
#include <optional>
#include <string>

#include "differential_report.h"
#include "extended_mpfr.h"
#include "fuli/failure.h"
#include "fuli/number_forms.h"
#include "random_inputs.h"
#include "reference_forms.h"

namespace fuli_reference {
namespace {

std::string quoted(const std::string& text) {
  if (text.size() <= 200) return "\"" + text + "\"";
  return "\"" + text.substr(0, 60) + "...\" (" + std::to_string(text.size()) + " characters)";
}

// Returns the core's value, or nothing after the failure the text must give.
std::optional<fuli::Extended> core_parse(const std::string& text, char separator) {
  try {
    return fuli::parse_decimal_text(text, separator);
  } catch (const fuli::Failure& failure) {
    EXPECT_EQ(failure.message(), "'" + text + "' is not a valid floating point value");
    return std::nullopt;
  }
}

void compare_random_texts(std::uint64_t seed, int count, char separator) {
  Draw draw(seed);
  int mismatches = 0;
  int accepted = 0;
  for (int i = 0; i < count; ++i) {
    const std::string text = random_decimal_text(draw, separator);
    const auto expected = parse_decimal_text(text, separator);
    const auto actual = core_parse(text, separator);
    if (expected.has_value()) ++accepted;
    const bool same = expected.has_value() == actual.has_value() &&
                      (!expected || bits_of(*expected) == bits_of(*actual));
    if (!same && ++mismatches <= kMismatchesShown) {
      ADD_FAILURE() << "case " << i << ", separator '" << separator << "', text " << quoted(text)
                    << "\n  reference: " << (expected ? hex(*expected) : "invalid")
                    << "\n  core:      " << (actual ? hex(*actual) : "invalid");
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << count << " texts";
  // The generator must mostly make acceptable texts, or the comparison is hollow.
  EXPECT_GT(accepted, count / 2);
}

TEST(DecimalTextDifferential, RandomTextsWithFullStop) {
  announce("DecimalTextDifferential", differential_seed(), differential_count());
  compare_random_texts(differential_seed(), differential_count(), '.');
}

TEST(DecimalTextDifferential, RandomTextsWithComma) {
  compare_random_texts(differential_seed() ^ 0x2C, differential_count() / 4, ',');
}

TEST(DecimalTextDifferential, NoFloatingPointFlagIsLeftSet) {
  const char* texts[] = {"1e4999", "1.19e4932", "1e-4940", "0.1", "1e600"};
  for (const char* text : texts) {
    std::feclearexcept(FE_ALL_EXCEPT);
    core_parse(text, '.');
    EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO | FE_UNDERFLOW), 0) << text;
  }
}

}  // namespace
}  // namespace fuli_reference
