#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuli-sim beside the naive C program (naive-sim), each run as a whole process
# with its lines going to /dev/null: CPU time (user + system) per line, lines
# per second of CPU, and the ratios. Each figure is the best of a few runs, so
# that other load on the machine counts as little as possible.
# Usage: bench/end_to_end.sh [BUILD_DIR]   (FULI_BENCH_PERIODS, FULI_BENCH_REPEATS)
set -euo pipefail

build=${1:-build}
periods=${FULI_BENCH_PERIODS:-10000000}
repeats=${FULI_BENCH_REPEATS:-5}
lines=$((periods + 1))

# CPU seconds (user + system) of one run of the command.
cpu_seconds() {
  { TIMEFORMAT='%3U %3S'; time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ print $1 + $2 }'
}

least() { awk -v a="$1" -v b="${2:-$1}" 'BEGIN { print (a < b) ? a : b }'; }

# The three runs take turns, so that a change in the machine's load meets all
# three alike; each keeps its least CPU time.
ordinary="" large="" naive=""
for ((i = 0; i < repeats; ++i)); do
  ordinary=$(least "$(cpu_seconds "$build/cli/fuli-sim" -- 1000 0.000005 "$periods")" "$ordinary")
  large=$(least "$(cpu_seconds "$build/cli/fuli-sim" -- 1e4000 1e-9 "$periods")" "$large")
  naive=$(least "$(cpu_seconds "$build/bench/naive-sim" 1000 0.000005 "$periods")" "$naive")
done

row() {  # name seconds
  awk -v name="$1" -v s="$2" -v n="$lines" \
    'BEGIN { printf "%-34s %8.3f s %9.1f ns %12.0f\n", name, s, s * 1e9 / n, n / s }'
}

echo "$lines lines each, output to /dev/null, best of $repeats runs"
printf "%-34s %10s %12s %12s\n" "run" "CPU" "CPU a line" "lines/s"
row "fuli-sim 1000 0.000005" "$ordinary"
row "fuli-sim 1e4000 1e-9" "$large"
row "naive-sim 1000 0.000005" "$naive"
awk -v o="$ordinary" -v l="$large" -v n="$naive" 'BEGIN {
  printf "naive-sim / fuli-sim: %.1fx   large magnitude / ordinary: %.2fx\n", n / o, l / o }'
