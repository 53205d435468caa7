#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: the Save command of the real program on a virtual X display,
# driven with real key events through Qt's own save dialog (arguments: the
# window program, the command-line tool). Each saved file must hold the same
# bytes as the command-line tool's results file for the same inputs:
#   1. 5, 0, 2 (unit 年) saved as "result": the dialog appends ".TXT";
#   2. 1000, 0.05, 3 with the unit typed as 月, saved as "other.csv": kept as typed;
#   3. a cancelled dialog writes nothing;
#   4. Clear, then Save accepting the proposed file: that file (still other.csv
#      after the cancel) is cut to 0 bytes.
# Afterwards the folder holds exactly the two files, the program has written
# no configuration into its fresh home folder, and closing the window ends the
# process with exit status 0.
set -euo pipefail
program=$(readlink -f "$1")
tool=$(readlink -f "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/virtual_display.sh"
mkdir "$work/out" "$work/expected" "$work/home"

export LC_ALL=C.UTF-8
"$tool" --output "$work/expected/first" 5 0 2
"$tool" --output "$work/expected/second" 1000 0.05 3 月

cat > "$work/drive.sh" <<'DRIVE'
set -euo pipefail
out=$WORK/out
dialog_title=保存复利计算结果

source "$HERE/virtual_display.sh"
step() { echo "-- $(date +%T.%N | cut -c1-12) $*"; }

# The save dialog is a window of its own; bare Xvfb has no window manager, so
# it is given the focus explicitly.
open_dialog() {
  xdotool windowfocus --sync "$win"
  xdotool key alt+s
  dialog=$(timeout 10 xdotool search --sync --all --onlyvisible --pid "$pid" --name "^$dialog_title\$" |
           head -1) || fail "no window titled $dialog_title within 10 s of Alt+S"
  xdotool windowfocus --sync "$dialog"
}
dialog_gone() {
  for _ in $(seq 100); do
    xdotool search --all --onlyvisible --pid "$pid" --name "^$dialog_title\$" >/dev/null || return 0
    sleep 0.1
  done
  fail "the save dialog is still open 10 s after $1"
}
# The file is written right after the dialog closes.
expect_file() {  # saved file, expected bytes
  for _ in $(seq 50); do
    cmp -s "$1" "$2" && return 0
    sleep 0.1
  done
  echo "saved $1:"; if [ -e "$1" ]; then xxd "$1"; else echo "  (missing)"; fi
  echo "expected:"; xxd "$2"
  ls -la "$out"
  fail "$1 does not hold the expected bytes"
}
# Types a text into the focused one-line field in place of its whole text,
# then reads the field back through the clipboard and types again when the
# text did not arrive whole: a window that has just got the focus may miss the
# first keys, and Unicode text goes through a key code that xdotool binds only
# for the moment.
type_into() {  # what the field is, text
  for _ in 1 2 3; do
    xdotool key ctrl+a
    xdotool type --delay 50 "$2"
    xdotool key ctrl+a ctrl+c
    sleep 0.2
    got=$(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null || true)
    [ "$got" = "$2" ] && return 0
    echo "-- the $1 shows '$got' after typing '$2'; typing again"
  done
  fail "the $1 shows '$got' after typing '$2' three times"
}

# Started in a folder of its own, so the dialog has little to list.
(cd "$WORK" && exec "$PROGRAM") 2>"$WORK/stderr" & pid=$!
win=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name '.+' | head -1) ||
  fail "no window within 20 s"
xdotool windowfocus --sync "$win"

step "5, 0, 2 (unit 年), Alt+J, Alt+S, name typed without extension"
xdotool type --delay 20 5; xdotool key Tab
xdotool type --delay 20 0; xdotool key Tab
xdotool type --delay 20 2
xdotool key alt+j
open_dialog
type_into "file-name field" "$out/result"
xdotool key Return
dialog_gone "typing $out/result and Enter"
expect_file "$out/result.TXT" "$WORK/expected/first"

step "1000, 0.05, 3, unit typed as 月, Alt+J, Alt+S, name typed with extension"
xdotool windowfocus --sync "$win"
# The focus is back in the period count field; a field entered with Tab has
# its whole text selected, so typing replaces it.
xdotool key shift+Tab shift+Tab
xdotool type --delay 20 1000; xdotool key Tab
xdotool type --delay 20 0.05; xdotool key Tab
xdotool type --delay 20 3
xdotool key Tab Tab  # the Reset button, then the unit box
type_into "unit box" 月
xdotool key alt+j
open_dialog
type_into "file-name field" "$out/other.csv"
xdotool key Return
dialog_gone "typing $out/other.csv and Enter"
expect_file "$out/other.csv" "$WORK/expected/second"

step "Alt+S, Escape: nothing is written"
open_dialog
xdotool key Escape
dialog_gone "Escape"
expect_file "$out/other.csv" "$WORK/expected/second"

step "Alt+C, Alt+S, Enter on the proposed file: it is cut to 0 bytes"
xdotool windowfocus --sync "$win"
xdotool key alt+c
open_dialog
xdotool key Return
dialog_gone "Enter on the proposed file"
: > "$WORK/expected/empty"
expect_file "$out/other.csv" "$WORK/expected/empty"

files=$(ls "$out" | tr '\n' ' ')
[ "$files" = "other.csv result.TXT " ] || fail "the folder holds: $files"
written=$(cd "$HOME" && find . -mindepth 1 -not -path './.cache' -not -path './.cache/*')
[ -z "$written" ] || fail "the program wrote into its home folder: $written"

step "closing the window"
/usr/bin/python3 "$HERE/close_window.py" "$win"
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running 10 s after the close request ($(ps -o stat=,wchan= -p "$pid"))"
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "exit status $status, expected 0"
echo "saved result.TXT ($(wc -c < "$out/result.TXT") bytes) and other.csv; closed with status 0"
DRIVE

# Closing asks for two web pages; the stand-in page opener only records them.
PATH="$here/page_opener:$PATH" FULI_PAGE_REQUESTS=$work/requests PROGRAM=$program WORK=$work HERE=$here \
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
  drive_on_virtual_display 170 "$work/drive.sh"
