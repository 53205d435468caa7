#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: fuli.exe under Wine on a virtual X display, driven with real key
# events (arguments: scripts/wine-run, the window tests' Wine prefix, fuli.exe,
# window_probe.exe, the Linux fuli-sim, the expected caption, the developer's
# web host, where to save a screenshot). Checks, in one start of the program:
#   the caption, the layout at 96 pixels per inch and the first focus;
#   the tab order, once round;
#   the splitters dragged with the mouse: a new size, the collapse at 30 pixels
#     or less, a click bringing the panel back at 30, Escape cancelling a drag;
#   Alt+J with empty fields: the error box titled "Fuli" with the text
#     "'' is not a valid integer value.", and the pane stays empty;
#   1000, 0.05, 3, Alt+J: the pane's four lines, read back through the clipboard;
#   a click in the pane, Enter and typing there, Shift+Home and Ctrl+C;
#   Alt+S, a name without extension: the file gets ".TXT" and holds the bytes
#     of fuli-sim --output for the same inputs;
#   closing: the two page requests (ShellExecuteW, verb "open", shown normally,
#     "/xtjz.htm" first), both reaching the browser, and exit status 0.
# Then a second start ended by the end of the session: no page request, exit
# status 0.
. "$(dirname "$0")/e2e_session.sh"

LC_ALL=C.UTF-8 "$TOOL" --output "$WORK/expected" 1000 0.05 3

cat > "$WORK/drive.sh" <<'DRIVE'
step "start: caption, layout, first focus"
start
layout=$(probe layout)
[ "$layout" = "$(cat "$HERE/layout_96dpi.txt")" ] ||
  { diff <(echo "$layout") "$HERE/layout_96dpi.txt" || true; fail "the layout differs (above: < shown, > laid out)"; }
got=$(answer_until 'Edit "" 48 40 121 21' probe focus) || fail "first focus on $got, not the principal field"

step "tab order"
focus_main
for expected in 'Edit "" 48 120 121 21' 'Edit "" 48 216 121 21' 'Button "重置" 48 352 75 25' \
                'ComboBox "年" 64 280 89 21' 'FuliResultsPane "" 2 15 496 392' 'Button "&S保存结果" 216 8 75 25' \
                'Button "&C清除模拟" 344 8 75 25' 'Button "&J计算模拟" 88 8 75 25' 'Edit "" 48 40 121 21'; do
  xdotool key Tab
  got=$(answer_until "$expected" probe focus) || fail "Tab went to $got, expected $expected"
done

step "splitters"
panel() { probe layout | grep -F "$1" | sed 's/^ *//'; }
drag() {  # from x y, to x y, then: release or escape
  xdotool mousemove --window "$win" "$1" "$2" mousedown 1
  sleep 0.2
  xdotool mousemove --window "$win" "$3" "$4"
  sleep 0.2
  [ "$5" = escape ] && xdotool key Escape && sleep 0.2
  xdotool mouseup 1
  sleep 0.2
}
panel_is() {  # what was done, the panel's caption as the probe quotes it, expected
  local got
  got=$(answer_until "$3" panel "$2") || fail "$1: $got"
}
drag 186 200 100 200 release
panel_is "after a drag" '"参数设置"' 'FuliPanel "参数设置" 0 0 99 453'
panel_is "after a drag" '"模拟计算"' 'FuliPanel "模拟计算" 102 0 586 453'
drag 100 200 20 200 release
panel_is "not collapsed" '"参数设置"' 'FuliPanel "参数设置" 0 0 0 453'
drag 1 200 1 200 release
panel_is "a click on the collapsed splitter" '"参数设置"' 'FuliPanel "参数设置" 0 0 30 453'
drag 31 200 185 200 escape
# Escape leaves the panel as it was: the look waits for the drag to be over.
wait_idle
panel_is "Escape did not cancel the drag" '"参数设置"' 'FuliPanel "参数设置" 0 0 30 453'
drag 31 200 186 200 release
drag 300 408 300 300 release
panel_is "the button bar after a drag" 'FuliPanel ""' 'FuliPanel "" 2 302 496 149'
drag 300 300 300 408 release
got=$(answer_until "$(cat "$HERE/layout_96dpi.txt")" probe layout) || fail "the layout did not come back: $got"

step "Alt+J with empty fields: the error box"
xdotool key alt+j
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Fuli$' | head -1) || fail "no error box titled Fuli"
text=$(probe box-text Fuli)
[ "$text" = "'' is not a valid integer value." ] || fail "the error box says '$text'"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
for _ in $(seq 50); do xdotool search --name '^Fuli$' >/dev/null || break; sleep 0.1; done
xdotool search --name '^Fuli$' >/dev/null && fail "the error box is still open after Enter"

step "1000, 0.05, 3, Alt+J: the pane's lines"
focus_main
got=$(answer_until 'Edit "" 48 40 121 21' probe focus) || fail "the focus did not come back to the principal field: $got"
xdotool type --delay 40 1000; xdotool key Tab
xdotool type --delay 40 0.05; xdotool key Tab
xdotool type --delay 40 3
xdotool key alt+j
xdotool key Tab Tab Tab ctrl+a
expected_lines=$'第1年收益=:1050\n第2年收益=:1102.5\n第3年收益=:1157.625\n3年总计收益=:3310.125'
copied_holds "1000, 0.05, 3, Alt+J (the whole pane)" "$expected_lines"
geometry=$(xdotool getwindowgeometry --shell "$win")
eval "$geometry"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$SHOT"
echo "screenshot: $SHOT"

step "Alt+S, a name without extension: .TXT appended, fuli-sim's bytes"
xdotool key alt+s
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^保存复利计算结果$' | head -1) || fail "no save dialog"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
target=$(wine winepath -w "$WORK/out/result" | tr -d '\r')
xdotool type --delay 20 "$target"
# Enter is not taken by Wine's file dialog here: its Save button's accelerator is.
xdotool key alt+s
for _ in $(seq 100); do cmp -s "$WORK/out/result.TXT" "$WORK/expected" && break; sleep 0.1; done
cmp "$WORK/out/result.TXT" "$WORK/expected" || fail "result.TXT does not hold fuli-sim's bytes ($(ls "$WORK/out"))"
[ "$(ls "$WORK/out")" = result.TXT ] || fail "the folder holds: $(ls "$WORK/out")"

step "the pane by X events: a click below the lines, Enter, typing, Shift+Home, Ctrl+C"
focus_main
# Below the last of the four lines: the caret goes to the text's end.
xdotool mousemove --window "$win" 400 300 click 1
# The probe names a control by its text, which is the pane's lines here.
first_focused_line() { probe focus | head -1; }
got=$(answer_until 'FuliResultsPane "第1年收益=:1050' first_focused_line) || fail "a click in the pane left the focus on $got"
xdotool key Return
xdotool type --delay 40 'x 7'
xdotool key shift+Home
copied_holds "Shift+Home" 'x 7'
xdotool key ctrl+a
# The text ended with a line break already: Enter added an empty line.
copied_holds "Ctrl+A (the whole pane)" "$expected_lines"$'\n\n'"x 7"

step "closing: two page requests, exit status 0"
focus_main
xdotool key alt+F4
wait_end "Alt+F4"
calls=$(grep -o 'trace:exec:SHELL_execute mask=.*' "$WORK/trace" | sed 's/hwnd=[0-9A-Fa-f]*/hwnd=H/' || true)
expected_calls="trace:exec:SHELL_execute mask=0x00000400 hwnd=H verb=L\"open\" file=L\"http://$HOST/xtjz.htm\" parm=(null) dir=(null) show=0x00000001 class=not used
trace:exec:SHELL_execute mask=0x00000400 hwnd=H verb=L\"open\" file=L\"http://$HOST/xtys.htm\" parm=(null) dir=(null) show=0x00000001 class=not used"
[ "$calls" = "$expected_calls" ] || fail "the shell was asked:"$'\n'"$calls"
grep -q 'hwnd=0000000000000000' "$WORK/trace" && fail "a page request without the main window as owner"
for _ in $(seq 50); do [ "$(wc -l < "$WORK/requests")" -ge 2 ] && break; sleep 0.1; done
host_requests=$(sort "$WORK/requests")
[ "$host_requests" = "http://$HOST/xtjz.htm"$'\n'"http://$HOST/xtys.htm" ] ||
  fail "the browser got: $host_requests"

step "second start, ended by the end of the session: no page request"
start
wine wineboot --end-session
wait_end "the end of the session"
[ "$(sort "$WORK/requests")" = "$host_requests" ] || fail "page requests at the end of the session: $(cat "$WORK/requests")"
grep -q 'trace:exec:SHELL_execute mask' "$WORK/trace" && fail "the shell was asked for a page at the end of the session"
"$WINE_RUN" --stop "$PREFIX"
echo "all checks passed"
DRIVE

run_drive "$WORK/drive.sh" 230
