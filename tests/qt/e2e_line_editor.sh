#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: the fields and the unit box of the real program on a virtual X
# display, driven with real mouse and key events (argument: the window
# program). A word move and undo in a field; a double click that puts a word
# into the X11 selection and a middle click that pastes it into another
# field; the unit box's list opened with a click on its arrow and an item
# picked with a click, and a character typed over the box's first one; a
# word dragged with the mouse within a field (a move, undone, then a copy
# with Ctrl) and into another field; a double click in the unit box dragged
# back off its word, which leaves the X11 selection to another program's.
# The texts are read back through the clipboard.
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

# Principal field (48,40 121x21): Ctrl+Left goes to the last word's start.
xdotool type --delay 50 '12345 678'
xdotool key ctrl+Left
xdotool type --delay 50 x
expect_text "principal field after a word move" '12345 x678'
xdotool key End ctrl+z
expect_text "principal field after undo" '12345 678'

# A double click on the first word selects it into the X11 selection...
click 62 50 1 2
expect_primary "a double click" 12345
# ...and a middle click pastes it into the rate field (48,120 121x21).
click 108 130 2
expect_text "rate field after a middle click" 12345

# Unit box (64,280 89x21): a click on its arrow opens the list under it; a
# click on the third row picks 日.
click 145 290
click 100 342
click 90 290
expect_text "unit box after picking from its list" 日

# A character typed over the selected first one: completion keeps the rest.
/usr/bin/python3 "$HERE/bind_keys.py" 年月
xdotool key ctrl+a
xdotool type --delay 50 'abc年'
xdotool key Home shift+Right
xdotool type --delay 50 '月'
expect_text "unit box after typing over its first character" '月bc年'

# Drag and drop in the principal field (48,40 121x21), which holds
# '12345 678': the word double-clicked, then dragged to the field's end.
drag() {  # from x y, to x y, [key held at the drop]
  sleep 0.6  # a press soon after a double click would be a triple click
  xdotool mousemove --window "$win" "$1" "$2" mousedown 1
  sleep 0.3
  xdotool mousemove --window "$win" "$(( ($1 + $3) / 2 ))" "$4"
  sleep 0.3
  [ -z "${5:-}" ] || xdotool keydown "$5"
  xdotool mousemove --window "$win" "$3" "$4"
  sleep 0.3
  xdotool mousemove --window "$win" "$(( $3 + 1 ))" "$4"
  sleep 0.3
  xdotool mouseup 1
  [ -z "${5:-}" ] || xdotool keyup "$5"
  sleep 0.5
}
click 62 50
sleep 0.6  # else the double click below would join this click as a triple click
click 62 50 1 2
drag 62 50 164 50
expect_text "principal field after a word dragged to its end" ' 67812345'
xdotool key ctrl+z
expect_text "principal field after the move undone" '12345 678'
click 62 50 1 2
drag 62 50 164 50 ctrl
expect_text "principal field after a word copied with Ctrl" '12345 67812345'
# Into the rate field (48,120 121x21), which holds '12345': a move.
click 62 50 1 2
drag 62 50 164 130
expect_text "principal field after a word dragged out" ' 67812345'
click 108 130
expect_text "rate field after a word dropped in" '1234512345'

# A double click on the unit box's first word, dragged back to the word's
# start before the button comes up, leaves nothing selected and offers
# nothing: a middle click then pastes the X11 selection another program made
# into the emptied rate field (48,120 121x21).
click 108 130
xdotool key ctrl+a Delete
click 90 290
xdotool key ctrl+a
xdotool type --delay 50 'abc def'
printf earlier | xclip -selection primary -i
sleep 0.6
xdotool mousemove --window "$win" 75 290 click 1 mousedown 1
sleep 0.3
xdotool mousemove --window "$win" 66 290
sleep 0.3
xdotool mouseup 1
sleep 0.3
click 108 130 2
expect_text "rate field after a middle click past a word dragged off" earlier

kill "$pid"
wait "$pid" 2>/dev/null || true
echo "word move, undo, X11 selection, middle click, the unit box's list and completion, drag and drop, a double click dragged off its word work"
DRIVE

# Closing asks for two web pages; the stand-in page opener prints them.
PATH="$here/page_opener:$PATH" PROGRAM=$program WORK=$work HERE=$here \
  drive_on_virtual_display 170 "$work/drive.sh"
