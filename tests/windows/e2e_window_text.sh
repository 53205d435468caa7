#!/usr/bin/env bash
# End to end: long texts and editing keys in fuli.exe under Wine on a virtual X
# display, with real key events and the X clipboard (arguments as for
# e2e_window.sh). Checks, in one start of the program:
#   units pasted into the unit box (36 letters and digits, 1,000 × 月) and one
#   typed (19 letters) arrive whole: after Alt+J the pane, read back through
#   the clipboard, holds the Linux fuli-sim's lines for the same unit.
# (A path of 260 characters or more typed into Wine's own save dialog ends the
# program inside the dialog, whatever the program's buffer: the dialog's path
# buffer and its failures are checked in window_text_test.)
. "$(dirname "$0")/e2e_session.sh"

cat > "$WORK/drive.sh" <<'DRIVE'
# Alt+J, then the pane's text through the clipboard held to fuli-sim's lines
# for the unit; the focus goes back to the unit box.
calculate_with_unit() {
  xdotool key alt+j Tab
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  local got expected
  got=$(clipboard)
  expected=$(LC_ALL=C.UTF-8 "$TOOL" 1000 0.05 3 "$1")
  [ "$got" = "$expected" ] || fail "with the unit '${1:0:80}…' (${#1} characters) the pane holds:"$'\n'"${got:0:400}"
  xdotool key shift+Tab
}
# The unit box's text is replaced: all of it selected first.
paste() { printf %s "$1" | xclip -selection clipboard; xdotool key Home shift+End ctrl+v; }
unit_box_holds() {
  local got
  got=$(probe focus)
  [ "$got" = "ComboBox \"$1\" 64 280 89 21" ] || fail "the unit box holds ${got:0:200}… (expected ${#1} characters)"
}

step "start"
start
for _ in $(seq 50); do [ "$(probe focus)" = 'Edit "" 48 40 121 21' ] && break; sleep 0.2; done
focus_main
xdotool type --delay 40 1000; xdotool key Tab
xdotool type --delay 40 0.05; xdotool key Tab
xdotool type --delay 40 3; xdotool key Tab Tab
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

step "closing"
xdotool key alt+F4
wait_end "Alt+F4"
"$WINE_RUN" --stop "$PREFIX"
echo "all checks passed"
DRIVE

run_drive "$WORK/drive.sh" 230
