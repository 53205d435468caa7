#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: the results pane of fuli.exe under Wine on a virtual X display,
# driven with real key and mouse events, its text read back through the X
# clipboard (arguments as for e2e_window.sh, then the period count of the long
# pane). Checks, in one start of the program:
#   1000, 0.05, 3 and the unit 个月 pasted from X (xsel), Alt+J, Alt+S: the
#     file holds the bytes of fuli-sim --output for the same inputs;
#   selecting with keys: Shift+Right, Shift+End, Shift+Down, Ctrl+Shift+End,
#     Ctrl+A, each copied with Ctrl+C and read with xclip and xsel;
#   typing, Enter, Backspace and a paste of text put on the X clipboard by
#     xclip (Chinese and a line break);
#   selecting with the mouse: a click and Shift+click, a drag, a double click
#     on a word, a click right of a row;
#   an emoji pasted into the pane and Alt+S: the file holds "?" for it, and an
#     information box, shown once the file is written, says so;
#   Enter and a key near the top of a long pane (the period count given): the
#     lines above and below it stay as fuli-sim makes them.
. "$(dirname "$0")/e2e_session.sh"
export LONG_PERIODS=$9

LC_ALL=C.UTF-8 "$TOOL" --output "$WORK/expected" 1000 0.05 3 个月

cat > "$WORK/drive.sh" <<'DRIVE'
# The pane's client area starts at (190,15) in the window's; its rows are
# about 13 pixels high, the first one's middle about 9 pixels down.
pane_left=193
row() { echo $((24 + 13 * $1)); }
right_of_rows=600

pane_holds() { xdotool key ctrl+a; copied_holds "$1 (the whole pane)" "$2"; }
click() {  # x y [repeat]
  xdotool mousemove --window "$win" "$1" "$2" click --repeat "${3:-1}" --delay 80 1
  sleep 0.2
}
# Clicks far enough apart in time that Windows sees no double click.
pause_clicks() { sleep 0.8; }

step "start; 1000, 0.05, 3, the unit 个月 pasted from X with xsel"
start_with_inputs 1000 0.05 3; xdotool key Tab Tab
x_clipboard_holds xsel 个月
xdotool key Home shift+End ctrl+v
got=$(answer_until 'ComboBox "个月" 64 280 89 21' probe focus) || fail "the unit box holds $got"

step "Alt+J, Alt+S: fuli-sim's bytes with the unit 个月"
xdotool key alt+j
wait_idle
save_as "$WORK/out/months.txt"
for _ in $(seq 100); do cmp -s "$WORK/out/months.txt" "$WORK/expected" && break; sleep 0.1; done
cmp "$WORK/out/months.txt" "$WORK/expected" || fail "months.txt does not hold fuli-sim's bytes"

step "selecting with keys, copied through the X clipboard"
focus_main
xdotool key Tab
pane_focused || fail "Tab from the unit box went to $(probe focus)"
line1=第1个月收益=:1050 line2=第2个月收益=:1102.5 line3=第3个月收益=:1157.625 total=3个月总计收益=:3310.125
xdotool key ctrl+Home shift+Right shift+Right shift+Right
copied_holds "Ctrl+Home, Shift+Right ×3" 第1个
xdotool key shift+End
copied_holds "Shift+End" "$line1"
xdotool key Home shift+Down
copied_holds "Home, Shift+Down" "$line1"
xdotool key ctrl+Home Down ctrl+shift+End
copied_holds "Ctrl+Home, Down, Ctrl+Shift+End" "$line2"$'\n'"$line3"$'\n'"$total"
xdotool key ctrl+a
copied_holds "Ctrl+A" "$line1"$'\n'"$line2"$'\n'"$line3"$'\n'"$total"
got=$(xsel --clipboard --output)
[ "$got" = "$line1"$'\n'"$line2"$'\n'"$line3"$'\n'"$total" ] || fail "xsel reads the copy of Ctrl+A as:"$'\n'"$got"
xdotool key shift+Up shift+Up
copied_holds "Ctrl+A, Shift+Up ×2" "$line1"$'\n'"$line2"

step "typing, Enter, Backspace and a paste from X (xclip) in the pane"
xdotool key ctrl+a Delete
xdotool type --delay 40 'alpha beta gamma'
xdotool key Return
xdotool type --delay 40 'delta epsilonn'
xdotool key BackSpace
pane_holds "typing" $'alpha beta gamma\ndelta epsilon'
x_clipboard_holds $'粘贴\nzeta'
xdotool key ctrl+End Return ctrl+v
pane_holds "a paste of two lines" $'alpha beta gamma\ndelta epsilon\n粘贴\nzeta'

step "selecting with the mouse"
pause_clicks
click "$right_of_rows" "$(row 1)"
pause_clicks
xdotool keydown shift
sleep 0.1
click "$pane_left" "$(row 0)"
xdotool keyup shift
copied_holds "a click right of the second row, Shift+click at the first row's start" \
  $'alpha beta gamma\ndelta epsilon'
pause_clicks
xdotool mousemove --window "$win" "$pane_left" "$(row 2)" mousedown 1
sleep 0.2
xdotool mousemove --window "$win" 300 "$(row 3)"
sleep 0.2
xdotool mousemove --window "$win" "$right_of_rows" "$(row 3)" mouseup 1
sleep 0.2
copied_holds "a drag from the third row's start to right of the fourth row" $'粘贴\nzeta'
pause_clicks
# "delta " is 20 to 40 pixels wide, "epsilon" about as wide.
click $((pane_left + 45)) "$(row 1)" 2
copied_holds "a double click on the second word of the second row" epsilon
pause_clicks
click "$right_of_rows" "$(row 0)"
xdotool type --delay 40 ' eta'
pane_holds "a click right of the first row, typing" $'alpha beta gamma eta\ndelta epsilon\n粘贴\nzeta'

step "an emoji pasted into the pane, Alt+S: \"?\" in the file and an information box after it is written"
x_clipboard_holds 😀
xdotool key ctrl+End ctrl+v
save_as "$WORK/out/emoji.txt"
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Fuli$' | head -1) || fail "no information box after the Save"
printf 'alpha beta gamma eta\r\ndelta epsilon\r\n粘贴\r\nzeta?' | iconv -f UTF-8 -t CP936 > "$WORK/emoji_expected"
cmp "$WORK/out/emoji.txt" "$WORK/emoji_expected" || fail "emoji.txt was not written whole when the box came"
text=$(probe box-text Fuli)
[ "$text" = '1 character was written as "?": code page 936 cannot hold it. It is "😀" (U+1F600).' ] ||
  fail "the information box says '$text'"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
for _ in $(seq 50); do xdotool search --name '^Fuli$' >/dev/null || break; sleep 0.1; done
xdotool search --name '^Fuli$' >/dev/null && fail "the information box is still open after Enter"
focus_main
pane_focused || fail "the focus did not come back to the pane after the box: $(probe focus)"

step "Enter and a key near the top of $LONG_PERIODS lines"
xdotool key shift+Tab shift+Tab shift+Tab BackSpace
xdotool type --delay 40 "$LONG_PERIODS"
xdotool key alt+j
LC_ALL=C.UTF-8 "$TOOL" 1000 0.05 "$LONG_PERIODS" 个月 > "$WORK/long"
wait_idle
focus_main
xdotool key Tab Tab Tab
pane_focused || fail "the focus is not in the pane: $(probe focus)"
xdotool key ctrl+Home Down End Return x
xdotool key ctrl+Home shift+Down shift+Down shift+Down shift+Down
copied_holds "Enter and x after the second line" "$(sed -n 1,2p "$WORK/long")"$'\nx\n'"$(sed -n 3p "$WORK/long")"
xdotool key ctrl+End shift+Up shift+Up
copied_holds "Ctrl+End, Shift+Up ×2" "$(tail -n 2 "$WORK/long")"

close_program
DRIVE

run_drive "$WORK/drive.sh" 230
