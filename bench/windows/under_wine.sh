#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one of the Win32 window's benchmark programs under Wine on a virtual X
# display: bench/windows/under_wine.sh BUILD-WINDOWS-DIR PROGRAM [ARGUMENT...]
# Uses a Wine prefix of the benchmarks' own, made first when missing (about 18 s).
#
# The virtual display has no window manager. Wine's X11 driver takes its
# top-level windows as managed by one all the same, and before it hides such
# a window it waits up to 2 s for the window manager to have shown it, so
# every progress dialog closed would add 2 s that no desktop has. The
# benchmarks' prefix has the driver leave its windows unmanaged ("Managed" =
# N); the tests keep Wine's default.
set -euo pipefail
build=$(readlink -f "$1")
program=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
prefix=$build/wine/bench
wine_run=$here/../../scripts/wine-run
# Wine's desktop takes the display it is started on: the prefix starts there.
xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
  wine_run=$0 prefix=$1 program=$2; shift 2
  "$wine_run" --start "$prefix" &&
    "$wine_run" "$prefix" reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >/dev/null &&
    "$wine_run" "$prefix" "$program" "$@"; status=$?
  "$wine_run" --stop "$prefix"; exit $status' "$wine_run" "$prefix" "$build/$program" "$@"
