#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuli-sim --chart over a long run: wall and CPU time, the most memory the
# process held, and the SVG's size. Each figure is the best of a few runs, so
# that other load on the machine counts as little as possible.
# Usage: bench/chart_cli.sh [BUILD_DIR]   (FULI_BENCH_PERIODS, FULI_BENCH_REPEATS)
set -euo pipefail

build=${1:-build}
periods=${FULI_BENCH_PERIODS:-100000000}
repeats=${FULI_BENCH_REPEATS:-3}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

least() { awk -v a="$1" -v b="${2:-$1}" 'BEGIN { print (a < b) ? a : b }'; }

# One growing run, and one whose values alternate in sign so that every column
# holds a lowest and a highest value besides its first and last.
printf "%-40s %9s %9s %10s %10s\n" "fuli-sim --chart, $periods periods" "wall" "CPU" "max RSS" "SVG"
for inputs in "1000 0.0000001" "1 -2.0000000001"; do
  wall="" cpu="" rss=""
  for ((i = 0; i < repeats; ++i)); do
    # shellcheck disable=SC2086  # the inputs are two operands
    read -r w u s m < <(/usr/bin/time -f "%e %U %S %M" "$build/cli/fuli-sim" --chart "$scratch/chart.svg" \
                          -- $inputs "$periods" 2>&1 >/dev/null | tail -n 1)
    wall=$(least "$w" "$wall")
    cpu=$(least "$(awk -v u="$u" -v s="$s" 'BEGIN { print u + s }')" "$cpu")
    rss=$(least "$m" "$rss")
  done
  printf "%-40s %7.2f s %7.2f s %7d KB %7d B\n" "$inputs" "$wall" "$cpu" "$rss" "$(stat -c %s "$scratch/chart.svg")"
done
