#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Gives the AT-SPI check a desktop of its own: a private X server and a
# private D-Bus session bus, on which the accessibility bus and its registry
# daemon (at-spi2-core) are started on demand.
# Usage: a11y_atspi_session.sh PYTHON3 CHECK_SCRIPT FULI_BINARY
set -eu
python=$1
check=$2
binary=$3

# The runtime folder also keeps Qt from warning about a missing XDG_RUNTIME_DIR.
runtime=$(mktemp -d)
xvfb=
cleanup() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
    rm -rf "$runtime"
}
trap cleanup EXIT

# -displayfd lets the server pick a free display itself, so that tests
# running side by side never race for the same number. -noreset: without it
# the server resets when the probe below disconnects, and refuses the
# program that connects in that moment.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$runtime/display" 2>"$runtime/xvfb.log" &
xvfb=$!
while [ ! -s "$runtime/display" ]; do
    if ! kill -0 "$xvfb" 2>/dev/null; then
        cat "$runtime/xvfb.log" >&2
        echo "Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.1
done

display=:$(cat "$runtime/display")

# The server names its display once it listens; it must also answer before
# the program starts, or the program gives up on the display at once.
tries=0
until xdpyinfo -display "$display" >/dev/null 2>&1; do
    tries=$((tries + 1))
    if ! kill -0 "$xvfb" 2>/dev/null || [ "$tries" -ge 100 ]; then
        cat "$runtime/xvfb.log" >&2
        echo "Xvfb on $display does not answer" >&2
        exit 1
    fi
    sleep 0.1
done

status=0
DISPLAY=$display XDG_RUNTIME_DIR=$runtime \
    dbus-run-session -- "$python" "$check" "$binary" || status=$?
if [ "$status" -ne 0 ]; then
    echo "Xvfb's log:" >&2
    sed 's/^/  /' "$runtime/xvfb.log" >&2
fi
exit "$status"
