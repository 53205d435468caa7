#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: the real program's window on a virtual X display carries the
# class its desktop entry names (arguments: the window program, the desktop
# entry), so launchers and task bars link the running window to the entry
# and its icon: WM_CLASS's class is the entry's StartupWMClass.
set -euo pipefail
program=$(readlink -f "$1")
entry=$(readlink -f "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/virtual_display.sh"

wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wanted" ] || { echo "FAILED: $entry names no StartupWMClass"; exit 1; }

cat > "$work/drive.sh" <<'DRIVE'
set -euo pipefail
"$PROGRAM" 2>/dev/null & pid=$!
win=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name '.+' | head -1) ||
  { echo "FAILED: no window within 20 s"; kill "$pid"; exit 1; }
xprop -id "$win" WM_CLASS > "$WORK/class"
kill "$pid"
wait "$pid" 2>/dev/null || true
DRIVE

# Closing asks for two web pages; the stand-in page opener prints them.
PATH="$here/page_opener:$PATH" PROGRAM=$program WORK=$work \
  drive_on_virtual_display 170 "$work/drive.sh"
# WM_CLASS(STRING) = "instance", "class"
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' "$work/class")
if [ "$class" != "$wanted" ]; then
  echo "FAILED: the window's class is '$class' ($(cat "$work/class")); the desktop entry names '$wanted'"
  exit 1
fi
echo "the window's class '$class' is the desktop entry's StartupWMClass"
