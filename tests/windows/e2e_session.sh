# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end scripts of fuli.exe, with their arguments:
#   scripts/wine-run, the window tests' Wine prefix, fuli.exe, window_probe.exe,
#   the Linux fuli-sim, the expected caption, the developer's web host, where
#   to save a screenshot.
# Sets up a work folder with a stand-in browser and gives run_drive, which runs
# a drive script (a file of shell commands) on a virtual X display with the
# helpers of e2e_drive.sh.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export WINE_RUN=$1 PREFIX=$2 PROGRAM=$3 PROBE=$4 TOOL=$5 CAPTION=$6 HOST=$7 SHOT=$8 HERE=$here
work=$(mktemp -d)
export WORK=$work
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/out"

# The desktop's browser is Wine's winebrowser, which hands web addresses to
# xdg-open: the stand-in only records them.
cat > "$work/bin/xdg-open" <<STANDIN
#!/bin/sh
echo "\$*" >> "$work/requests"
STANDIN
chmod +x "$work/bin/xdg-open"
: > "$work/requests"

run_drive() {  # drive script, seconds allowed[, screen size]
  timeout "$2" xvfb-run -a -s "-screen 0 ${3:-1024x768}x24" bash -c '. "$HERE/e2e_drive.sh"; . "$0"' "$1" ||
    { local status=$?; [ "$status" != 124 ] || echo "FAILED: not done within $2 s"; exit "$status"; }
}
