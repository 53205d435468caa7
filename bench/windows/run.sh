#!/usr/bin/env bash
# Runs the Win32 window's benchmark under Wine on a virtual X display:
#   bench/windows/run.sh BUILD-WINDOWS-DIR [PERIODS...]
# Default periods: 1000 10000 100000.
set -euo pipefail
build=$1
shift
[ $# -gt 0 ] || set -- 1000 10000 100000
exec "$(dirname "$0")/under_wine.sh" "$build" window_bench.exe "$@"
