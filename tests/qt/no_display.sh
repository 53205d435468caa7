#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Without any display the program says so in one line on standard error and
# ends with exit status 1, never with an abort.
set -uo pipefail
program=$1
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1 >/dev/null)
status=$?
lines=$(printf '%s\n' "$err" | wc -l)
if [ "$status" != 1 ] || [ "$lines" != 1 ] || [[ "$err" != *display* ]]; then
  echo "status $status, message: $err"; exit 1
fi
# A display that cannot be reached ends the same way, not with an abort.
err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4711 "$program" 2>&1 >/dev/null)
status=$?
if [ "$status" != 1 ] || [[ "$err" != *"cannot start"* ]]; then
  echo "unreachable display: status $status, message: $err"; exit 1
fi
echo "no display: status 1, message: $err"
