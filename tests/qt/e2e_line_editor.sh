#!/usr/bin/env bash
# End to end: the fields and the unit box of the real program on a virtual X
# display, driven with real mouse and key events (argument: the window
# program). A word move and undo in a field; a double click that puts a word
# into the X11 selection and a middle click that pastes it into another
# field; the unit box's list opened with a click on its arrow and an item
# picked with a click. The texts are read back through the clipboard.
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
primary=$(xclip -o -selection primary 2>/dev/null || true)
[ "$primary" = 12345 ] || fail "the X11 selection holds '$primary' after a double click, expected '12345'"
# ...and a middle click pastes it into the rate field (48,120 121x21).
click 108 130 2
expect_text "rate field after a middle click" 12345

# Unit box (64,280 89x21): a click on its arrow opens the list under it; a
# click on the third row picks 日.
click 145 290
click 100 342
click 90 290
expect_text "unit box after picking from its list" 日

kill "$pid"
wait "$pid" 2>/dev/null || true
echo "word move, undo, X11 selection, middle click and the unit box's list work"
DRIVE

# Closing asks for two web pages; the stand-in page opener prints them.
PATH="$here/page_opener:$PATH" PROGRAM=$program WORK=$work HERE=$here \
  drive_on_virtual_display 55 "$work/drive.sh"
