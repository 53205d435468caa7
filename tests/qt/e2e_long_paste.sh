#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: a one-line text of 1,000,000 characters pasted through the X
# clipboard into a field, the unit box and the results pane of the real
# program on a virtual X display, with a key typed after each paste, and a
# Calculate that copies the long unit into every line (argument: the window
# program). The texts are read back through the clipboard. The time limit
# guards against a hang only; the speed is measured by fuli-text-bench.
set -euo pipefail
program=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/virtual_display.sh"

cat > "$work/drive.sh" <<'DRIVE'
set -euo pipefail
source "$HERE/virtual_display.sh"
long=$(head -c 1000000 /dev/zero | tr '\0' 7)
paste_long() {
  printf '%s' "$long" | xclip -selection clipboard -i
  xdotool key ctrl+v
}
# As expect_text, but a failure names lengths and ends instead of the texts.
expect_long_text() {  # what the control is, expected text
  local got
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    got=$(focused_text)
    [ "$got" = "$2" ] && return 0
    sleep 0.5
  done
  fail "the $1 holds ${#got} characters ending '${got: -40}', expected ${#2} ending '${2: -40}'"
}

start_program

# Principal field: the long text and one more digit, then a number again.
paste_long
xdotool type --delay 50 5
expect_long_text "principal field" "${long}5"
xdotool key ctrl+a
xdotool type --delay 50 1000
xdotool key Tab
xdotool type --delay 50 0.05
xdotool key Tab
xdotool type --delay 50 3
# Unit box (after the Reset button): the long text replaces 年.
xdotool key Tab Tab ctrl+a
paste_long
xdotool type --delay 50 5
unit="${long}5"
expect_long_text "unit box" "$unit"

# Calculate; the pane holds four lines, each with the long unit.
xdotool key alt+j
xdotool key Tab
lines="第1${unit}收益=:1050
第2${unit}收益=:1102.5
第3${unit}收益=:1157.625
3${unit}总计收益=:3310.125"
expect_long_text "results pane" "$lines"
# The long text pasted at the pane's end, and one more digit after it.
xdotool key ctrl+End
paste_long
xdotool type --delay 50 5
expect_long_text "results pane" "$lines
${long}5"

kill "$pid"
wait "$pid" 2>/dev/null || true
echo "1,000,000 characters pasted into a field, the unit box and the pane, and Calculate with that unit"
DRIVE

# Closing asks for two web pages; the stand-in page opener prints them.
PATH="$here/page_opener:$PATH" PROGRAM=$program WORK=$work HERE=$here \
  drive_on_virtual_display 230 "$work/drive.sh"
