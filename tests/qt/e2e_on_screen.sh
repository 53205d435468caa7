#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: the real program's window opens wholly on a virtual X screen
# (argument: the window program). At its laid-out place when it fits there;
# scaled up on a small screen, moved as little as needed so that its button
# bar stays on the screen; larger than the screen, with its top-left corner
# on it. Each case: screen size, Qt's scale factor, expected left, top, width
# and height in the screen's pixels.
set -euo pipefail
program=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/drive.sh" <<'DRIVE'
set -euo pipefail
"$PROGRAM" 2>/dev/null & pid=$!
win=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name '.+' | head -1) ||
  { echo "FAILED: no window within 20 s"; kill "$pid"; exit 1; }
xwininfo -id "$win" > "$WORK/geometry"
kill "$pid"
wait "$pid" 2>/dev/null || true
DRIVE

failed=0
while read -r name screen scale expected; do
  PATH="$here/page_opener:$PATH" PROGRAM=$program WORK=$work QT_SCALE_FACTOR=$scale \
    timeout 60 xvfb-run -a -s "-screen 0 ${screen}x24" bash "$work/drive.sh"
  field() { sed -n "s/^ *$1: *//p" "$work/geometry"; }
  got="$(field 'Absolute upper-left X') $(field 'Absolute upper-left Y') $(field Width) $(field Height)"
  if [ "$got" = "$expected" ]; then
    echo "passed: $name: $got"
  else
    echo "FAILED: $name: the window is at $got (left top width height), expected $expected"
    failed=1
  fi
done <<'CASES'
fits_where_laid_out 1024x768 1 206 152 688 453
scaled_twice_moved_up_and_left 1600x1200 2 224 294 1376 906
scaled_twice_larger_than_the_screen 1024x768 2 0 0 1376 906
CASES
exit "$failed"
