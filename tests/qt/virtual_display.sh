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
  kill -CONT "${pid:-}" 2>/dev/null || true  # held by window_after, it would never end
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

# Read again until it is as expected, for up to about 10 s: a loaded machine
# may take its time over the keys sent before.
expect_text() {  # what the control is, expected text
  local got
  for _ in $(seq 16); do
    got=$(focused_text)
    [ "$got" = "$2" ] && return 0
    sleep 0.3
  done
  fail "the $1 holds '$got', expected '$2'"
}

# The X11 selection as another program reads it now.
primary() { xclip -o -selection primary 2>/dev/null || true; }
# The selection is read until it is as expected (for up to 10 s): the program
# takes the X11 selection when it has handled the events, however loaded the
# machine is.
expect_primary() {  # what was done, expected text
  for _ in $(seq 100); do
    [ "$(primary)" = "$2" ] && return 0
    sleep 0.1
  done
  fail "the X11 selection holds '$(primary | head -c 80)' after $1, expected '$2'"
}
expect_primary_size() {  # what was done, expected size in bytes
  for _ in $(seq 100); do
    [ "$(primary | wc -c)" = "$2" ] && return 0
    sleep 0.1
  done
  fail "the X11 selection holds $(primary | wc -c) bytes after $1, expected $2: '$(primary | head -c 80)'"
}

# Sends keys and waits for the program's next window ($pid's, not $win):
# await_window.py hears of it as the X server maps it and stops the program at
# once, so even a dialog that lives for a moment is still there to be read.
# The program is held stopped until "resume" (or the end of the drive).
window_after() {  # [--popup: a menu's window], what the window is, keys; sets $mapped
  local line options=() watcher fd
  [ "$1" != --popup ] || { options=(--popup); shift; }
  # A pipe of its own rather than a coprocess: bash drops a coprocess's pipe
  # as soon as it ends, and a menu's watcher ends right after the key.
  rm -f "$WORK/window_watch"
  mkfifo "$WORK/window_watch"
  /usr/bin/python3 "$HERE/await_window.py" "$pid" --except "$win" "${options[@]}" --timeout 30 \
    > "$WORK/window_watch" & watcher=$!
  exec {fd}<"$WORK/window_watch"
  read -r line <&"$fd" && [ "$line" = listening ] || fail "the window watcher did not start"
  xdotool key "${@:2}"
  read -r line <&"$fd" || fail "no $1 within 30 s"
  exec {fd}<&-
  wait "$watcher" 2>/dev/null || true
  mapped=$line
}
resume() { kill -CONT "$pid"; }
