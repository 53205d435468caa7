#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: Alt with a letter in the real program on a virtual X display,
# driven with real key events (argument: the window program). Alt+Shift with
# an accelerator letter clicks its button as Alt alone does; Alt with any other
# letter, with or without Shift, types nothing into a field, the unit box or
# the pane. The texts are read back through the clipboard.
set -euo pipefail
program=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/virtual_display.sh"

cat > "$work/drive.sh" <<'DRIVE'
set -euo pipefail
source "$HERE/virtual_display.sh"

start_program

# Principal field: letters with Alt between the digits.
xdotool type --delay 50 10
xdotool key alt+r alt+z alt+shift+m alt+q alt+x
xdotool type --delay 50 00
expect_text "principal field" 1000
xdotool key Tab
xdotool type --delay 50 0.05
xdotool key alt+a alt+shift+b
xdotool key Tab
xdotool type --delay 50 2
xdotool key alt+shift+v
xdotool key shift+Tab
expect_text "rate field" 0.05
xdotool key Tab
expect_text "period count field" 2
# Unit box (after the Reset button): Alt letters leave 年.
xdotool key Tab Tab alt+m alt+shift+z
expect_text "unit box" 年

# Alt+Shift+J calculates from the unit box.
xdotool key alt+shift+j
xdotool key Tab
expect_text "results pane" "$(printf '第1年收益=:1050\n第2年收益=:1102.5\n2年总计收益=:2152.5')"
# In the pane, Alt letters type nothing; Alt+Shift+C clears it.
xdotool key ctrl+End alt+q alt+shift+w
expect_text "results pane" "$(printf '第1年收益=:1050\n第2年收益=:1102.5\n2年总计收益=:2152.5')"
xdotool key alt+shift+c
xdotool type --delay 50 x
expect_text "results pane" x

kill "$pid"
wait "$pid" 2>/dev/null || true
echo "Alt+Shift+J and Alt+Shift+C clicked their buttons; no other Alt letter typed"
DRIVE

# Closing asks for two web pages; the stand-in page opener prints them.
PATH="$here/page_opener:$PATH" PROGRAM=$program WORK=$work HERE=$here \
  drive_on_virtual_display 170 "$work/drive.sh"
