// SPDX-License-Identifier: GPL-3.0-or-later
// Lines per second of whole runs streamed into a memory pane, the core beside a
// naive strtold/printf run of the same shape; and of the core's blocks of UTF-8
// lines, as fuli-sim takes them, for ordinary and for large magnitudes.
//
// With rate 0.05 and principal 1000 the running total passes the largest
// extended real in period 232,559, so that run ends in "Floating point overflow"
// after 232,559 lines; the run with rate 0.000005 yields all 1,000,000 period
// lines and the total line.
#include <benchmark/benchmark.h>

#include <string>

#include "fuli/failure.h"
#include "fuli/simulation.h"
#include "naive_run.h"

namespace {

constexpr const char* kUnit = "\xC4\xEA";  // 年
constexpr const char* kPeriods = "1000000";

// Streams one run into the pane and returns its line count.
std::int64_t core_run(const char* rate, std::string& pane) {
  pane.clear();
  std::int64_t lines = 0;
  fuli::Simulation run({"1000", rate, kPeriods, kUnit, '.'});
  try {
    while (const auto line = run.next()) {
      pane += line->text;
      pane += "\r\n";
      ++lines;
    }
  } catch (const fuli::Failure&) {
    // The overflow ends the run; the lines before it are what was produced.
  }
  return lines;
}

// Every benchmark runs once untimed first, so that the pane's storage is
// allocated and paged in and the timed runs measure the lines alone.
void SimulationCore(benchmark::State& state, const char* rate) {
  std::string pane;
  core_run(rate, pane);
  std::int64_t lines = 0;
  for (auto _ : state) {
    lines += core_run(rate, pane);
    benchmark::DoNotOptimize(pane.data());
  }
  state.SetItemsProcessed(lines);
}
BENCHMARK_CAPTURE(SimulationCore, rate_0_05, "0.05")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SimulationCore, rate_0_000005, "0.000005")->Unit(benchmark::kMillisecond);

// The blocks go into a buffer that is emptied once it holds a megabyte, as
// fuli-sim's output does.
std::int64_t block_run(const char* principal, const char* rate, std::string& buffer) {
  std::int64_t lines = 0;
  fuli::Simulation run({principal, rate, kPeriods, kUnit, '.'}, {fuli::LineEncoding::Utf8, "\n"});
  try {
    while (const std::size_t made = run.append_lines(buffer)) {
      lines += std::int64_t(made);
      if (buffer.size() >= (1 << 20)) buffer.clear();
    }
  } catch (const fuli::Failure&) {
  }
  return lines;
}

void SimulationBlocks(benchmark::State& state, const char* principal, const char* rate) {
  std::string buffer;
  buffer.reserve(2 << 20);
  std::int64_t lines = 0;
  for (auto _ : state) {
    lines += block_run(principal, rate, buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(lines);
}
BENCHMARK_CAPTURE(SimulationBlocks, ordinary, "1000", "0.000005")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SimulationBlocks, large_magnitude, "1e4000", "1e-9")->Unit(benchmark::kMillisecond);

void NaiveBaseline(benchmark::State& state, const char* rate) {
  std::string pane;
  fuli_bench::naive_run("1000", rate, 1000000, kUnit, pane);
  std::int64_t lines = 0;
  for (auto _ : state) {
    pane.clear();
    lines += fuli_bench::naive_run("1000", rate, 1000000, kUnit, pane);
    benchmark::DoNotOptimize(pane.data());
  }
  state.SetItemsProcessed(lines);
}
BENCHMARK_CAPTURE(NaiveBaseline, rate_0_05, "0.05")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NaiveBaseline, rate_0_000005, "0.000005")->Unit(benchmark::kMillisecond);

}  // namespace
