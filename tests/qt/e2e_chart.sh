#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: the chart window of the real program on a virtual X display,
# driven with real key and pointer events (arguments: the window program, the
# command-line tool):
#   1. 1000, 0.05, 3, Alt+J, then in the results pane the Menu key and G: the
#      chart window opens, titled with the inputs;
#   2. End, Left and a pointer over the plot's right end pick periods, whose
#      readout Ctrl+C copies: each is the pane's line;
#   3. Ctrl+S saves the chart as SVG: the same bytes as fuli-sim --chart.
# (The item's disabled state is checked offscreen, in chart_window_test.)
set -euo pipefail
program=$(readlink -f "$1")
tool=$(readlink -f "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/virtual_display.sh"
mkdir "$work/out" "$work/home"

export LC_ALL=C.UTF-8
"$tool" --chart "$work/expected.svg" 1000 0.05 3

cat > "$work/drive.sh" <<'DRIVE'
set -euo pipefail
source "$HERE/virtual_display.sh"
step() { echo "-- $(date +%T.%N | cut -c1-12) $*"; }

# The readout as Ctrl+C copies it; the clipboard is emptied first so that a
# copy that did not happen shows as empty.
expect_readout() {  # what picked it, expected line
  local got
  for _ in $(seq 16); do
    printf '' | xclip -selection clipboard -i
    xdotool key --window "$chart" ctrl+c
    sleep 0.3
    got=$(xclip -o -selection clipboard 2>/dev/null || true)
    [ "$got" = "$2" ] && return 0
  done
  fail "after $1 the readout is '$got', expected '$2'"
}

(cd "$WORK" && exec "$PROGRAM") 2>"$WORK/stderr" & pid=$!
win=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name '.+' | head -1) ||
  fail "no window within 20 s"
xdotool windowfocus --sync "$win"

step "1000, 0.05, 3, Alt+J, the Menu key and G in the results pane"
xdotool type --delay 20 1000; xdotool key Tab
xdotool type --delay 20 0.05; xdotool key Tab
xdotool type --delay 20 3
xdotool key alt+j
click 400 200
window_after --popup "context menu" Menu
resume
xdotool key g
chart=$(timeout 10 xdotool search --sync --all --onlyvisible --pid "$pid" --name '^基数：1000  利率：0.05  时间：3  单位：年$' |
        head -1) || fail "no chart window within 10 s of the Menu key and G"
xdotool windowfocus --sync "$chart"

step "End, Left and the pointer pick periods"
xdotool key End
expect_readout End "第3年收益=:1157.625"
xdotool key Left
expect_readout Left "第2年收益=:1102.5"
eval "$(xdotool getwindowgeometry --shell "$chart")"
xdotool mousemove --window "$chart" $((WIDTH - 40)) $((HEIGHT / 2))
expect_readout "the pointer at the right end" "第3年收益=:1157.625"

step "Ctrl+S, a name without extension: the SVG fuli-sim writes"
xdotool key ctrl+s
dialog=$(timeout 10 xdotool search --sync --all --onlyvisible --pid "$pid" --name '^保存图表$' | head -1) ||
  fail "no save dialog within 10 s of Ctrl+S"
xdotool windowfocus --sync "$dialog"
xdotool key ctrl+a
xdotool type --delay 30 "$WORK/out/growth"
xdotool key Return
for _ in $(seq 50); do
  cmp -s "$WORK/out/growth.svg" "$WORK/expected.svg" && break
  sleep 0.2
done
cmp "$WORK/out/growth.svg" "$WORK/expected.svg" || fail "the saved chart differs from fuli-sim --chart's"

kill "$pid"
echo "chart opened from the pane's menu, readouts and the saved SVG as expected"
DRIVE

PROGRAM=$program WORK=$work HERE=$here HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
  drive_on_virtual_display 170 "$work/drive.sh"
