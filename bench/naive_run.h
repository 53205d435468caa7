// SPDX-License-Identifier: GPL-3.0-or-later
// A naive run for comparison only: strtold to read the fields and printf's %.15Lg
// to write the values, building the same kind of line. Its texts are not exact.
#pragma once

#include <cstdint>
#include <string>

namespace fuli_bench {

// Appends every line of the run, each followed by CR LF, to `pane`; returns the line count.
std::int64_t naive_run(const char* principal, const char* rate, std::int32_t periods,
                       const std::string& unit, std::string& pane);

}  // namespace fuli_bench
