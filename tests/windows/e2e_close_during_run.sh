#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: fuli.exe under Wine on a virtual X display, its main window
# closed while a run of two million periods shows the progress dialog, in the
# three ways a desktop closes a window (arguments as for e2e_window.sh):
#   the close box, as a window manager's: the WM_DELETE_WINDOW client message;
#   Alt+F4 typed on the main window, made active by a click beside the dialog;
#   the taskbar's Close: WM_SYSCOMMAND SC_CLOSE posted from another process.
# Each time the run is cancelled, the window closes and the program ends with
# status 0 after asking for both pages in order.
. "$(dirname "$0")/e2e_session.sh"

cat > "$WORK/drive.sh" <<'DRIVE'
close_during_run() {  # how it is closed, the shell command that closes it ($win)
  step "1000, 0.0000001, 2000000, Alt+J; $1 while the progress dialog is up"
  start_with_inputs 1000 0.0000001 2000000
  xdotool key alt+j
  export win
  /usr/bin/python3 "$HERE/../support/close_during_run.py" "$(xdotool getwindowpid "$win")" \
    "$(basename "$PROGRAM" .exe)" bash -c "$2" || fail "no progress dialog, or $1 failed"
  wait_end "$1 during the run"
  local calls expected
  calls=$(grep -o 'file=L"[^"]*"' "$WORK/trace" || true)
  expected="file=L\"http://$HOST/xtjz.htm\""$'\n'"file=L\"http://$HOST/xtys.htm\""
  [ "$calls" = "$expected" ] || fail "after $1 the shell was asked for:"$'\n'"$calls"
}

close_during_run "the close box" '/usr/bin/python3 "$HERE/../qt/close_window.py" "$win"'
close_during_run "Alt+F4 on the main window" 'xdotool mousemove --window "$win" 20 20 click 1 key alt+F4'
close_during_run "the taskbar's Close" '"$WINE_RUN" "$PREFIX" "$PROBE" close'
"$WINE_RUN" --stop "$PREFIX"
echo "all checks passed"
DRIVE

run_drive "$WORK/drive.sh" 300
