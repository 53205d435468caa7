#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Long texts in the Win32 window under Wine, beside the Linux tool:
#   bench/windows/long_text.sh BUILD-WINDOWS-DIR LINUX-BUILD-DIR [LENGTH...]
# Default lengths: 10000 30000 100000 characters. For each, the window's key
# and paste times and its Calculate with a unit of that many 月, then the Linux
# fuli-sim's run with the same unit (up to the 43,690 characters one argument
# may hold there).
set -euo pipefail
build=$1 linux=$2
shift 2
[ $# -gt 0 ] || set -- 10000 30000 100000
"$(dirname "$0")/under_wine.sh" "$build" window_text_bench.exe "$@" | tr -d '\r'
for length in "$@"; do
  [ "$length" -le 43690 ] || continue
  unit=$(printf '月%.0s' $(seq "$length"))
  started=$(date +%s.%N)
  "$linux/cli/fuli-sim" 1000 0.05 3 "$unit" > /dev/null
  echo "$length characters: the Linux fuli-sim with that unit $(echo "$(date +%s.%N) - $started" | bc) s"
done
