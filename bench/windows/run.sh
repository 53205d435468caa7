#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Win32 window's benchmark under Wine on a virtual X display, then the
# same measures of the edit control the results pane replaced:
#   bench/windows/run.sh BUILD-WINDOWS-DIR [PERIODS...]
# Default periods: 10000 1000000 2000000 (the pane's limit). The edit control
# is measured at the period counts of FULI_EDIT_CONTROL_PERIODS (default
# 10000; it takes about a minute for 100,000 lines, its old limit).
set -euo pipefail
build=$1
shift
[ $# -gt 0 ] || set -- 10000 1000000 2000000
here=$(dirname "$0")
wine=$(command -v /usr/lib/wine/wine64 || command -v wine64)
echo "$("$wine" --version); load average:$(uptime | sed "s/.*load average://")"
echo "== fuli's results pane"
"$here/under_wine.sh" "$build" window_bench.exe "$@"
echo "== the edit control it replaced"
# shellcheck disable=SC2086
"$here/under_wine.sh" "$build" edit_control_bench.exe ${FULI_EDIT_CONTROL_PERIODS:-10000}
