#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: long texts and editing keys in fuli.exe under Wine on a virtual X
# display, with real key events and the X clipboard (arguments as for
# e2e_window.sh). Checks, in one start of the program:
#   units pasted into the unit box (36 letters and digits, 1,000 × 月) and one
#   typed (19 letters) arrive whole: after Alt+J the pane, read back through
#   the clipboard, holds the Linux fuli-sim's lines for the same unit;
#   Ctrl+Backspace in the unit box and in a field: the word before the caret
#   goes, by the text engine's word rule, or only the selection when there is
#   one; Ctrl+Z brings the text back.
# (A path of 260 characters or more typed into Wine's own save dialog ends the
# program inside the dialog, whatever the program's buffer: the dialog's path
# buffer and its failures are checked in window_text_test.)
. "$(dirname "$0")/e2e_session.sh"

cat > "$WORK/drive.sh" <<'DRIVE'
# Alt+J, then the pane's text through the clipboard held to fuli-sim's lines
# for the unit; the focus goes back to the unit box.
calculate_with_unit() {
  xdotool key alt+j Tab ctrl+a
  copied_holds "Alt+J with the unit '${1:0:80}…' (${#1} characters)" "$(LC_ALL=C.UTF-8 "$TOOL" 1000 0.05 3 "$1")"
  xdotool key shift+Tab
}
# The unit box's text is replaced: all of it selected first, once Wine's
# clipboard holds the text.
paste() { x_clipboard_holds "$1"; xdotool key Home shift+End ctrl+v; }
focused_holds() {  # the control's class, text and place as the probe gives them
  local got
  got=$(answer_until "$1" probe focus) || fail "the focused control: ${got:0:200}… expected ${1:0:200}…"
}
unit_box_holds() { focused_holds "ComboBox \"$1\" 64 280 89 21"; }
period_field_holds() { focused_holds "Edit \"$1\" 48 216 121 21"; }

step "start"
start_with_inputs 1000 0.05 3; xdotool key Tab Tab
unit_box_holds 年

step "long units pasted and typed into the unit box, Alt+J: fuli-sim's lines"
unit=abcdefghijklmnopqrstuvwxyz0123456789
paste "$unit"
unit_box_holds "$unit"
calculate_with_unit "$unit"
unit=$(printf '月%.0s' $(seq 1000))
paste "$unit"
unit_box_holds "$unit"
calculate_with_unit "$unit"
unit=qwertyuiopasdfghjkl
xdotool key Home shift+End
xdotool type --delay 40 "$unit"
unit_box_holds "$unit"
calculate_with_unit "$unit"

step "Ctrl+Backspace deletes the word before the caret, or the selection; Ctrl+Z brings it back"
xdotool key Home shift+End
xdotool type --delay 40 'abc def.ghi'
xdotool key ctrl+BackSpace
unit_box_holds 'abc def.'
xdotool key ctrl+z
unit_box_holds 'abc def.ghi'
xdotool key End
for expected in 'abc def.' 'abc def' 'abc '; do
  xdotool key ctrl+BackSpace
  unit_box_holds "$expected"
done
xdotool key shift+Tab shift+Tab
xdotool type --delay 40 '1000.50'
xdotool key ctrl+BackSpace
period_field_holds '1000.'
xdotool key shift+Left shift+Left ctrl+BackSpace
period_field_holds '100'
xdotool key End ctrl+BackSpace
period_field_holds ''

close_program
DRIVE

run_drive "$WORK/drive.sh" 230
