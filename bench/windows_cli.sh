#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuli-sim.exe under Wine beside the Linux fuli-sim: lines per second with the
# lines to /dev/null and to a results file (-o), and the start-up of one run.
# Wall-clock time, best of a few runs; Wine's server and services are kept up
# meanwhile, so start-up is the program's own, not the prefix's.
# Usage: bench/windows_cli.sh [BUILD_DIR] [WINDOWS_BUILD_DIR]
#        (FULI_BENCH_PERIODS, FULI_BENCH_REPEATS)
set -euo pipefail

build=${1:-build}
windows_build=${2:-build-windows}
periods=${FULI_BENCH_PERIODS:-2000000}
repeats=${FULI_BENCH_REPEATS:-3}
lines=$((periods + 1))
wine_run=$(dirname "$0")/../scripts/wine-run
prefix=$windows_build/wine/bench
scratch=$(mktemp -d)
trap '"$wine_run" --stop "$prefix"; rm -rf "$scratch"' EXIT
export DISPLAY= LC_ALL=C.UTF-8
"$wine_run" --start "$prefix"

# Prints the least wall-clock seconds of `repeats` runs of the command.
best_seconds() {
  local best="" start end seconds
  for ((i = 0; i < repeats; ++i)); do
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
    best=$(awk -v a="$seconds" -v b="${best:-$seconds}" 'BEGIN { print (a < b) ? a : b }')
  done
  echo "$best"
}

linux=("$build/cli/fuli-sim")
windows=("$wine_run" "$prefix" "$windows_build/fuli-sim.exe")
linux_null=$(best_seconds "${linux[@]}" -- 1000 0.000005 "$periods")
windows_null=$(best_seconds "${windows[@]}" -- 1000 0.000005 "$periods")
linux_file=$(best_seconds "${linux[@]}" -o "$scratch/linux.TXT" -- 1000 0.000005 "$periods")
windows_file=$(best_seconds "${windows[@]}" -o "$scratch/windows.TXT" -- 1000 0.000005 "$periods")
linux_start=$(best_seconds "${linux[@]}" 1000 0.05 3)
windows_start=$(best_seconds "${windows[@]}" 1000 0.05 3)
cmp -s "$scratch/linux.TXT" "$scratch/windows.TXT" || echo "warning: the two results files differ"

echo "$lines lines a run, wall-clock time, best of $repeats runs"
printf "%-30s %12s %12s %8s\n" "" "Linux" "Wine" "Wine/Linux"
awk -v n="$lines" -v a="$linux_null" -v b="$windows_null" \
  'BEGIN { printf "%-30s %12.0f %12.0f %8.2f\n", "lines/s to /dev/null", n / a, n / b, b / a }'
awk -v n="$lines" -v a="$linux_file" -v b="$windows_file" \
  'BEGIN { printf "%-30s %12.0f %12.0f %8.2f\n", "lines/s to a results file", n / a, n / b, b / a }'
awk -v a="$linux_start" -v b="$windows_start" \
  'BEGIN { printf "%-30s %10.3f s %10.3f s %8.1f\n", "one short run (start-up)", a, b, b / a }'
