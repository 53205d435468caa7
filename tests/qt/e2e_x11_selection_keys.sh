#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: the X11 selection and the keys Qt's widgets bind under X11,
# in the real program on a virtual X display driven with real key events
# (argument: the window program). The pane's X11 selection keeps the text
# that was selected through an edit far from the caret that removes it, and
# through Ctrl+A then a key and Undo; Ctrl+Shift+Insert pastes the X11
# selection in a field, the unit box and the pane; Ctrl+U, Alt+Backspace and
# Ctrl+Shift+Backspace in a field; Ctrl+PgDn and Ctrl+PgUp in the unit box;
# Ctrl+K with a selection in the pane. The texts are read back through the
# clipboards.
set -euo pipefail
program=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/virtual_display.sh"

cat > "$work/drive.sh" <<'DRIVE'
set -euo pipefail
source "$HERE/virtual_display.sh"
# Puts a text on the clipboard and another into the X11 selection, as
# another program would.
offer() {  # clipboard text, X11 selection text
  printf %s "$1" | xclip -selection clipboard -i
  printf %s "$2" | xclip -selection primary -i
  sleep 0.3
}

start_program

# The results pane (its viewport near (192,17)): a line of 3,000 digits and
# " tail", then a line of letters. "tail" selected (from the second line's
# start), then Ctrl+K at the text's start deletes the whole first line,
# 3,000 characters from the caret: the X11 selection still holds "tail".
click 400 200
digits=$(printf '1234567890%.0s' $(seq 300))
offer "$digits tail
abcdefghij" unused
xdotool key ctrl+v ctrl+End Home Left shift+Left shift+Left shift+Left shift+Left
sleep 0.3
expect_primary "selecting the first line's 'tail'" tail
xdotool key ctrl+Home ctrl+k
sleep 0.3
expect_primary "Ctrl+K deleting the selected line far from the caret" tail
expect_text "results pane after Ctrl+K" '
abcdefghij'

# Ctrl+A over a text long enough to move into its undo step whole, then a
# key, then Undo: the X11 selection is the whole text all along.
lines=$(seq -f 'line %05g' 7000)
offer "$lines" unused
xdotool key ctrl+a ctrl+v ctrl+a
sleep 0.3
expect_primary_size "Ctrl+A over 7,000 lines" "${#lines}"
xdotool type x
sleep 0.3
expect_primary_size "Ctrl+A then a key" "${#lines}"
xdotool key ctrl+z
sleep 0.3
expect_primary_size "Ctrl+A then a key, then Undo" "${#lines}"

# Ctrl+K with a selection deletes from where it starts to the line's end.
xdotool key ctrl+a Delete
xdotool type --delay 20 'abc def ghi'
xdotool key Return
xdotool type --delay 20 second
xdotool key ctrl+Home Right Right Right Right Right shift+Right ctrl+k
expect_text "results pane after Ctrl+K with a selection" 'abc d
second'

# Ctrl+Shift+Insert pastes the X11 selection, Shift+Insert the clipboard.
xdotool key ctrl+a Delete
offer fromclipboard fromselection
xdotool key ctrl+shift+Insert
expect_text "results pane after Ctrl+Shift+Insert" fromselection
click 108 50
xdotool key ctrl+a Delete
offer fromclipboard fromselection
xdotool key ctrl+shift+Insert
expect_text "principal field after Ctrl+Shift+Insert" fromselection
xdotool key ctrl+a Delete
offer fromclipboard fromselection
xdotool key shift+Insert
expect_text "principal field after Shift+Insert" fromclipboard
click 90 290
xdotool key ctrl+a Delete
offer fromclipboard fromselection
xdotool key ctrl+shift+Insert
expect_text "unit box after Ctrl+Shift+Insert" fromselection

# Ctrl+U cuts a field's whole text; Alt+Backspace deletes a character,
# Ctrl+Shift+Backspace the word before the caret.
click 108 130
xdotool key ctrl+a Delete
xdotool type --delay 20 'abc def'
xdotool key alt+BackSpace
expect_text "rate field after Alt+Backspace" 'abc de'
xdotool key End ctrl+shift+BackSpace
expect_text "rate field after Ctrl+Shift+Backspace" 'abc '
xdotool key End
xdotool type --delay 20 xyz
xdotool key ctrl+u
sleep 0.3
got=$(xclip -o -selection clipboard 2>/dev/null || true)
[ "$got" = 'abc xyz' ] || fail "the clipboard holds '$got' after Ctrl+U, expected 'abc xyz'"
xdotool type z
expect_text "rate field after Ctrl+U and a key" z

# Ctrl+PgDn and Ctrl+PgUp step through the unit box's items, from 年.
click 90 290
xdotool key ctrl+a
xdotool type 年
xdotool key ctrl+Next
expect_text "unit box after Ctrl+PgDn" 月
xdotool key ctrl+Next ctrl+Next
expect_text "unit box after two more Ctrl+PgDn" 日
xdotool key ctrl+Prior
expect_text "unit box after Ctrl+PgUp" 月

kill "$pid"
wait "$pid" 2>/dev/null || true
echo "the pane's X11 selection through far edits and Ctrl+A then a key, Ctrl+Shift+Insert, Ctrl+U, Alt+Backspace, Ctrl+Shift+Backspace, Ctrl+PgDn/PgUp and Ctrl+K with a selection work"
DRIVE

# Closing asks for two web pages; the stand-in page opener prints them.
PATH="$here/page_opener:$PATH" PROGRAM=$program WORK=$work HERE=$here \
  drive_on_virtual_display 170 "$work/drive.sh"
