#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the results pane's benchmark under Wine on a virtual X display:
#   bench/windows/pane.sh BUILD-WINDOWS-DIR [PERIODS...]
# Default periods: 10000 1000000 2000000 (the pane's limit).
set -euo pipefail
build=$1
shift
[ $# -gt 0 ] || set -- 10000 1000000 2000000
exec "$(dirname "$0")/under_wine.sh" "$build" pane_bench.exe "$@"
