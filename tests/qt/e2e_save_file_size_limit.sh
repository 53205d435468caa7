#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: Save under a file-size limit (ulimit -f), with the limit's signal
# SIGXFSZ at its default action, which ends a program that does not see to it.
# The real program on a virtual X display computes 1000 lines (about 30 kB)
# and saves them over an earlier file while files may grow to 8 kB only: the
# error box must show, the window must stay, the earlier
# file must be whole with no temporary file beside it, and closing the window
# must end the process with status 0. (Argument: the window program.)
set -euo pipefail
program=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/virtual_display.sh"
mkdir "$work/out" "$work/home"

printf 'earlier results\r\n' > "$work/out/results.TXT"

cat > "$work/drive.sh" <<'DRIVE'
set -euo pipefail
out=$WORK/out
dialog_title=保存复利计算结果

source "$HERE/virtual_display.sh"
alive() {
  kill -0 "$pid" 2>/dev/null && return 0
  status=0
  wait "$pid" || status=$?
  fail "the window program ended during $1 with status $status (SIGXFSZ gives 153)"
}
# Visible windows of the program other than the main window.
other_windows() { xdotool search --all --onlyvisible --pid "$pid" --name '.*' 2>/dev/null | grep -vx "$win" || true; }

# The limit is set in the program's own shell, and env puts SIGXFSZ back to
# its default action whatever this script inherited.
(cd "$WORK" && ulimit -f 8 && exec env --default-signal=XFSZ "$PROGRAM") 2>"$WORK/stderr" & pid=$!
win=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name '.+' | head -1) ||
  fail "no window within 20 s"
xdotool windowfocus --sync "$win"

echo "-- 1, 0.001, 1000, Alt+J, Alt+S, the earlier file's name, Enter"
xdotool type --delay 20 1; xdotool key Tab
xdotool type --delay 20 0.001; xdotool key Tab
xdotool type --delay 20 1000
xdotool key alt+j
xdotool key alt+s
dialog=$(timeout 10 xdotool search --sync --all --onlyvisible --pid "$pid" --name "^$dialog_title\$" |
         head -1) || fail "no window titled $dialog_title within 10 s of Alt+S"
xdotool windowfocus --sync "$dialog"
xdotool key ctrl+a
xdotool type --delay 30 "$out/results.TXT"
xdotool key Return

echo "-- the error box"
box=""
for _ in $(seq 100); do
  alive "the save"
  box=$(other_windows | head -1)
  if [ -n "$box" ] && ! xdotool search --all --onlyvisible --pid "$pid" --name "^$dialog_title\$" >/dev/null; then
    break
  fi
  box=""
  sleep 0.1
done
[ -n "$box" ] || fail "no error box within 10 s of the save"
# The error box is headed by the application title, the program's file name;
# its text for a failed write is checked against a fake window in the
# commands' tests.
title=$(xdotool getwindowname "$box")
[ "$title" = "$(basename "$PROGRAM")" ] || fail "a window titled '$title' instead of the error box"
xdotool windowfocus --sync "$box"
xdotool key Return
for _ in $(seq 50); do
  [ -z "$(other_windows)" ] && break
  sleep 0.1
done
alive "closing the error box"

printf 'earlier results\r\n' > "$WORK/expected"
cmp -s "$out/results.TXT" "$WORK/expected" || { xxd "$out/results.TXT" | head; fail "the earlier file changed"; }
files=$(ls -A "$out" | tr '\n' ' ')
[ "$files" = "results.TXT " ] || fail "the folder holds: $files"

echo "-- closing the window"
/usr/bin/python3 "$HERE/close_window.py" "$win"
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running 10 s after the close request"
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "exit status $status, expected 0"
echo "error box shown, earlier file whole, nothing left beside it; closed with status 0"
DRIVE

# Closing asks for two web pages; the stand-in page opener only records them.
PATH="$here/page_opener:$PATH" FULI_PAGE_REQUESTS=$work/requests HOME="$work/home" XDG_CONFIG_HOME="$work/home" XDG_CACHE_HOME="$work/home" \
  LC_ALL=C.UTF-8 PROGRAM=$program WORK=$work HERE=$here \
  drive_on_virtual_display 170 "$work/drive.sh"
