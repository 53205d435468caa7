#!/usr/bin/env bash
# Runs one of the Win32 window's benchmark programs under Wine on a virtual X
# display: bench/windows/under_wine.sh BUILD-WINDOWS-DIR PROGRAM [ARGUMENT...]
# Uses the window tests' Wine prefix, made first when missing (about 18 s).
set -euo pipefail
build=$(readlink -f "$1")
program=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
prefix=$build/wine/window
wine_run=$here/../../scripts/wine-run
# Wine's desktop takes the display it is started on: the prefix starts there.
xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
  wine_run=$0 prefix=$1 program=$2; shift 2
  "$wine_run" --start "$prefix" && "$wine_run" "$prefix" "$program" "$@"; status=$?
  "$wine_run" --stop "$prefix"; exit $status' "$wine_run" "$prefix" "$build/$program" "$@"
