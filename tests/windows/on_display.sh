#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program in a Wine prefix started on a virtual X display of
# its own, for tests whose windows need a display:
#   on_display.sh scripts/wine-run PREFIX PROGRAM [ARGUMENT]...
# Wine's desktop takes the display its prefix is started on, so the prefix is
# started there and stopped after the program.
exec xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
  wine_run=$0 prefix=$1; shift
  "$wine_run" --start "$prefix" || exit
  "$wine_run" "$prefix" "$@"; status=$?
  "$wine_run" --stop "$prefix"; exit $status' "$@"
