#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: a Calculate of one period more than the results pane takes, in
# fuli.exe under Wine on a virtual X display, driven with real key events
# (arguments as for e2e_window.sh, then the pane's limit in period lines).
# Checks:
#   the run ends at the limit with the error box "Too many lines for the
#     results pane: at most LIMIT period lines.";
#   the pane keeps the lines so far: its last line, read back through the X
#     clipboard, is fuli-sim's line LIMIT, with no total line after it;
#   Alt+S saves them: the file holds the bytes of fuli-sim --output for LIMIT
#     periods without the total line;
#   Enter and a key typed after the first line of the full pane.
. "$(dirname "$0")/e2e_session.sh"
export LIMIT=$9

LC_ALL=C.UTF-8 "$TOOL" --output "$WORK/all" 1000 0.0000001 "$LIMIT"
head -n -1 "$WORK/all" > "$WORK/expected"
rm "$WORK/all"
LC_ALL=C.UTF-8 "$TOOL" 1000 0.0000001 3 | head -n 2 > "$WORK/first"

cat > "$WORK/drive.sh" <<'DRIVE'
step "start; 1000, 0.0000001, $((LIMIT + 1)), Alt+J"
start_with_inputs 1000 0.0000001 "$((LIMIT + 1))"
xdotool key alt+j

step "the error box at the limit"
# The progress dialog has the same title: the message box is the dialog of
# that title the probe finds.
text=
for _ in $(seq 1200); do text=$(probe box-text Fuli) && break; sleep 0.5; done
[ -n "$text" ] || fail "no error box titled Fuli"
box=$(xdotool search --onlyvisible --name '^Fuli$' | head -1)
[ "$text" = "Too many lines for the results pane: at most $LIMIT period lines." ] || fail "the error box says '$text'"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
wait_idle

step "the pane's last line is fuli-sim's line $LIMIT"
focus_main
xdotool key Tab Tab Tab
pane_focused || fail "the focus is not in the pane: $(probe focus)"
xdotool key ctrl+End shift+Up
copied_holds "Ctrl+End, Shift+Up" "$(tail -n 1 "$WORK/expected" | tr -d '\r' | iconv -f GBK -t UTF-8)"

step "Alt+S: fuli-sim's bytes for $LIMIT periods without the total line"
save_as "$WORK/out/limit.txt"
for _ in $(seq 600); do cmp -s "$WORK/out/limit.txt" "$WORK/expected" && break; sleep 0.1; done
cmp "$WORK/out/limit.txt" "$WORK/expected" || fail "limit.txt does not hold fuli-sim's bytes"

step "Enter and a key after the first line of the full pane"
focus_main
pane_focused || fail "the focus did not come back to the pane after Save: $(probe focus)"
xdotool key ctrl+Home End Return x ctrl+Home shift+Down shift+Down shift+Down
copied_holds "Enter and x after the first line" "$(sed -n 1p "$WORK/first")"$'\nx\n'"$(sed -n 2p "$WORK/first")"

close_program
DRIVE

run_drive "$WORK/drive.sh" 900
