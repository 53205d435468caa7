// SPDX-License-Identifier: GPL-3.0-or-later
// A simulation run written step by step on the exact extended model: the
// power by square-and-multiply from the lowest bit, every product and sum
// rounded once, overflow ending the run.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fuli_reference {

struct ReferenceRun {
  std::vector<std::string> lines;
  std::optional<std::string> failure;
};

ReferenceRun simulate(const std::string& principal, const std::string& rate,
                      const std::string& period_count, const std::string& unit, char decimal_separator);

}  // namespace fuli_reference
