# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end scripts that drive the window program on a
# virtual X display: the outer script runs its drive script with
# drive_on_virtual_display; the drive script (given HERE) sources this file
# again for fail, which reports and ends the program it started as $pid, and
# for the clicks and the clipboard readers below.

# Runs a drive script on a fresh virtual X display, within the given seconds.
drive_on_virtual_display() {  # seconds, drive script
  timeout "$1" xvfb-run -a -s "-screen 0 1024x768x24" bash "$2" ||
    { local status=$?; [ "$status" != 124 ] || echo "FAILED: not done within $1 s"; return "$status"; }
}

# Starts $PROGRAM, its standard error kept for fail, and focuses its window
# (as $pid and $win).
start_program() {
  "$PROGRAM" 2>"$WORK/stderr" & pid=$!
  win=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name '.+' | head -1) ||
    fail "no window within 20 s"
  xdotool windowfocus --sync "$win"
  sleep 0.5
}

fail() {
  echo "FAILED: $*"
  if [ -s "$WORK/stderr" ]; then
    echo "program's standard error:"; sed 's/^/  /' "$WORK/stderr"
  fi
  kill "${pid:-}" 2>/dev/null || true
  exit 1
}

# Clicks in the window $win: x y [button [repeat]], in the window's coordinates.
click() {
  xdotool mousemove --window "$win" "$1" "$2" click --repeat "${4:-1}" --delay 80 "${3:-1}"
  sleep 0.3
}

# The focused control's whole text, through the clipboard (an empty text
# leaves the clipboard as it was, so it is emptied first).
focused_text() {
  printf '' | xclip -selection clipboard -i
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  xclip -o -selection clipboard 2>/dev/null || true
}

expect_text() {  # what the control is, expected text
  local got
  for _ in 1 2 3 4 5; do
    got=$(focused_text)
    [ "$got" = "$2" ] && return 0
    sleep 0.3
  done
  fail "the $1 holds '$got', expected '$2'"
}
