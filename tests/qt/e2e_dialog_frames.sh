#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: the frames the window system is asked for (argument: the window
# program). The error box and the progress dialog of the real program, on a
# virtual X display, must ask for neither minimise nor maximise (Motif hints)
# and must have a fixed size, so that no window manager offers to maximise
# them.
set -euo pipefail
program=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/virtual_display.sh"

cat > "$work/drive.sh" <<'DRIVE'
set -euo pipefail
source "$HERE/virtual_display.sh"
check_frame() {  # what the dialog is, its window
  local motif functions decorations sizes
  motif=$(xprop -id "$2" _MOTIF_WM_HINTS)
  functions=$(echo "$motif" | awk -F'[=,]' '{print $3 + 0}')
  decorations=$(echo "$motif" | awk -F'[=,]' '{print $4 + 0}')
  # Motif: functions minimise 8, maximise 16; decorations 32, 64.
  [ $((functions & 24)) = 0 ] || fail "the $1 asks for minimise or maximise: $motif"
  [ $((decorations & 96)) = 0 ] || fail "the $1 asks for minimise or maximise boxes: $motif"
  sizes=$(xprop -id "$2" WM_NORMAL_HINTS)
  minimum=$(echo "$sizes" | sed -n 's/.*minimum size: //p')
  maximum=$(echo "$sizes" | sed -n 's/.*maximum size: //p')
  [ -n "$minimum" ] && [ "$minimum" = "$maximum" ] ||
    fail "the $1 can be resized (minimum '$minimum', maximum '$maximum')"
  echo "the $1: $motif; fixed size $minimum"
}

"$PROGRAM" 2>/dev/null & pid=$!
win=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name '.+' | head -1) ||
  fail "no window within 20 s"
xdotool windowfocus --sync "$win"
sleep 0.3

# Calculate with empty fields: the error box.
window_after "error box" alt+j
check_frame "error box" "$mapped"
resume
box=$mapped
xdotool windowfocus --sync "$box"
xdotool key Return
for _ in $(seq 100); do
  xwininfo -id "$box" 2>/dev/null | grep -q 'IsViewable' || break
  sleep 0.1
done
xwininfo -id "$box" 2>/dev/null | grep -q 'IsViewable' && fail "the error box stayed after Return"

# A run of two million periods shows the progress dialog after half a second,
# however soon after that the run ends.
xdotool windowfocus --sync "$win"
xdotool type --delay 30 1000; xdotool key Tab
xdotool type --delay 30 0.0000001; xdotool key Tab
xdotool type --delay 30 2000000
window_after "progress dialog" alt+j
check_frame "progress dialog" "$mapped"
resume
kill "$pid"
wait "$pid" 2>/dev/null || true
DRIVE

# Closing asks for two web pages; the stand-in page opener prints them.
PATH="$here/page_opener:$PATH" PROGRAM=$program WORK=$work HERE=$here \
  drive_on_virtual_display 170 "$work/drive.sh"
