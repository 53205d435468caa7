// SPDX-License-Identifier: GPL-3.0-or-later
// Shared bookkeeping of the differential tests: the seed line and a cap on how
// many mismatches are spelled out.
#pragma once

#include <cstdint>
#include <iostream>

namespace fuli_reference {

inline void announce(const char* test, std::uint64_t seed, int count) {
  std::cout << test << ": FULI_DIFF_SEED=" << seed << " FULI_DIFF_COUNT=" << count << std::endl;
}

inline constexpr int kMismatchesShown = 20;

}  // namespace fuli_reference
