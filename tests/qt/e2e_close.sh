#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: starts the real program on a virtual X display, drives it with
# real key events, closes its window as a window manager's close box does and
# checks the exit status (arguments: program, web host, caption title) and the
# two page requests, in order, as the stand-in page opener records them.
# With a fourth argument, the progress dialog's title, the window is closed
# while a run of two million periods shows that dialog: the run is cancelled
# and the window closes all the same.
set -euo pipefail
program=$1
host=$2
title=$3
dialog_title=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/virtual_display.sh"

cat > "$work/drive.sh" <<'DRIVE'
set -euo pipefail
"$PROGRAM" 2>"$WORK/stderr" & pid=$!
win=$(xdotool search --sync --pid "$pid" --name "$TITLE" | head -1)
xdotool windowfocus --sync "$win"
xdotool type --delay 5 1000
xdotool key Tab
if [ -z "$DIALOG_TITLE" ]; then
  xdotool type --delay 5 0.05
  xdotool key Tab
  xdotool type --delay 5 3
  xdotool key alt+j
  sleep 0.5
  /usr/bin/python3 "$HERE/close_window.py" "$win"
else
  xdotool type --delay 5 0.0000001
  xdotool key Tab
  xdotool type --delay 5 2000000
  xdotool key alt+j
  if ! /usr/bin/python3 "$HERE/../support/close_during_run.py" "$pid" "$DIALOG_TITLE" \
         /usr/bin/python3 "$HERE/close_window.py" "$win"; then
    echo "no progress dialog" > "$WORK/stderr"
    kill "$pid"
  fi
fi
# Not closed, the window would stay: the drive's time runs out.
status=0
wait "$pid" || status=$?
echo "$status" > "$WORK/status"
DRIVE

PATH="$here/page_opener:$PATH" FULI_PAGE_REQUESTS=$work/requests \
  TITLE=$title DIALOG_TITLE=$dialog_title PROGRAM=$program WORK=$work HERE=$here \
  drive_on_virtual_display 170 "$work/drive.sh"

status=$(cat "$work/status")
if [ "$status" != 0 ]; then
  echo "exit status $status, expected 0"; cat "$work/stderr"; exit 1
fi
# The stand-ins run side by side; the one started first has the lower pid.
for _ in $(seq 50); do
  [ "$(wc -l < "$work/requests" 2>/dev/null || echo 0)" -ge 2 ] && break
  sleep 0.1
done
actual=$(sort -n "$work/requests" | cut -d' ' -f2-)
expected=$(printf 'http://%s/xtjz.htm\nhttp://%s/xtys.htm' "$host" "$host")
if [ "$actual" != "$expected" ]; then
  echo "page requests:"; echo "$actual"; echo "expected:"; echo "$expected"; exit 1
fi
echo "closed with status 0 after requesting both pages in order"
