#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a cross-built test program on a virtual X display of its own, in a
# Wine prefix started on that display, so that the program has Wine's X11
# driver with its input method and its menus:
#   desktop_test.sh scripts/wine-run PREFIX PROGRAM [ARGUMENT]...
set -u
wine_run=$1 prefix=$2
shift 2
exec xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
  "$0" --start "$1" || exit 1
  wine_run=$0 prefix=$1
  shift
  "$wine_run" "$prefix" "$@"
  status=$?
  "$wine_run" --stop "$prefix"
  exit $status' "$wine_run" "$prefix" "$@"
