#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a Wine prefix whose programs make windows without any display:
#   wine_start_windowless.sh scripts/wine-run PREFIX
# Wine's null graphics driver keeps windows in memory only, so a test
# program can create and message windows with no X server.
set -eu
wine_run=$1
prefix=$2
"$wine_run" --start "$prefix"
"$wine_run" "$prefix" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null
# The desktop took its driver when it started: start it again on the null one.
"$wine_run" --stop "$prefix"
exec "$wine_run" --start "$prefix"
