#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: the results pane of the real program on a virtual X display,
# driven with real mouse and key events (argument: the window program). A
# double click right of a row that wraps at a blank, a triple click, a drag
# below the last row, a middle click below the text, the X11 selection read
# by another program after Ctrl+A and Shift+Left, and a word dragged to
# another place in the pane. The texts are read back through the clipboards.
set -euo pipefail
program=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/virtual_display.sh"

cat > "$work/drive.sh" <<'DRIVE'
set -euo pipefail
source "$HERE/virtual_display.sh"
start_program

# The pane's viewport starts near (192,17) in the window; its first row's
# middle is about 12 pixels further down, the text 4 pixels right of it.
row1=30
below=380
click 400 200
line=$(printf 'income=:1050 %.0s' $(seq 40))
xdotool type --delay 5 "$line"
xdotool key Return
xdotool type --delay 50 xyz

# Right of the first row, which wraps after a blank: the word before it.
click 660 "$row1" 1 2
expect_primary "a double click right of a wrapped row" 1050

# A triple click: the whole first line with its line break.
sleep 1
click 300 "$row1" 1 3
expect_primary_size "a triple click" $((${#line} + 1))

# A drag from the first row's start to below the last row: the whole text.
click 300 "$below"
sleep 0.6
xdotool mousemove --window "$win" 196 "$row1" mousedown 1
xdotool mousemove --window "$win" 300 200 mousemove --window "$win" 300 "$below" mouseup 1
sleep 0.3
expect_primary_size "a drag below the last row" $((${#line} + 4))

# Ctrl+A and Shift+Left: another program reads the selection as it is now.
xdotool key ctrl+a shift+Left
sleep 0.3
expect_primary_size "Ctrl+A and Shift+Left" $((${#line} + 3))

# A middle click below the text pastes at its end.
printf 'Z' | xclip -selection primary -i
click 200 "$below" 2
expect_text "results pane after a middle click below the text" "$line
xyzZ"

# A word dragged to the end of its row moves there; Undo puts it back.
xdotool key ctrl+a Delete
xdotool type --delay 50 'one two three'
click 200 "$row1" 1 2
sleep 0.6
xdotool mousemove --window "$win" 203 "$row1" mousedown 1
for x in 220 300 450 660; do xdotool mousemove --window "$win" "$x" "$row1"; sleep 0.1; done
xdotool mouseup 1
sleep 0.3
expect_text "results pane after dragging a word" ' two threeone'
xdotool key ctrl+z
expect_text "results pane after undoing the drag" 'one two three'

kill "$pid"
wait "$pid" 2>/dev/null || true
echo "double and triple clicks, drags past the rows, the X11 selection and a drag and drop in the pane work"
DRIVE

# Closing asks for two web pages; the stand-in page opener prints them.
PATH="$here/page_opener:$PATH" PROGRAM=$program WORK=$work HERE=$here \
  drive_on_virtual_display 230 "$work/drive.sh"
