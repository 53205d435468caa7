#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end under Wine: fuli.exe opens wholly on its monitor's work area. On
# a screen where it fits at its laid-out place (206, 152) it stays there; on a
# screen too low for it, it moves up just enough for its frame to end at the
# work area's bottom edge, its left edge kept. Arguments as e2e_session.sh.
. "$(dirname "$0")/e2e_session.sh"

cat > "$WORK/drive.sh" <<'DRIVE'
step "start on a screen of $SCREEN"
start
read -r _ left top width height <<< "$(probe frame | sed -n 1p)"
read -r _ work_left work_top work_width work_height <<< "$(probe frame | sed -n 2p)"
step "frame $left $top $width $height, work area $work_left $work_top $work_width $work_height"
if [ $((152 + height)) -le $((work_top + work_height)) ]; then
  expected_top=152
else
  expected_top=$((work_top + work_height - height))
fi
[ "$left $top" = "206 $expected_top" ] ||
  fail "the frame's top-left corner is $left, $top; expected 206, $expected_top"
close_program
DRIVE

for screen in 1024x768 1024x560; do
  export SCREEN=$screen
  run_drive "$WORK/drive.sh" 180 "$screen"
done
