#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuli-sim.exe -o into a folder whose full path is about 300 characters, by its
# full Windows path (beyond MAX_PATH) and by a relative one: the file holds the
# bytes of the same run saved under a short name, an earlier file there is
# replaced, and no temporary file is left.
#   long_path_save.sh WINE_RUN PREFIX FULI_SIM_EXE WORK_FOLDER
set -euo pipefail
wine_run=$1 prefix=$2 exe=$3 work=$4
export DISPLAY=
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
deep=$work
while [ ${#deep} -lt 300 ]; do deep="$deep/$(printf 'd%.0s' $(seq 40))"; done
mkdir -p "$deep"
windows_path() { printf 'Z:%s' "$(printf '%s' "$1" | tr / '\\')"; }

cd "$work"
"$wine_run" "$prefix" "$exe" -o short.txt 1000 0.05 3
failures=0
check() {  # what was saved, how
  if ! cmp -s "$deep/results.txt" short.txt; then
    echo "$1: the file differs from the short name's"; failures=$((failures + 1))
  elif [ "$(ls -A "$deep")" != results.txt ]; then
    echo "$1: left beside it: $(ls -A "$deep" | tr '\n' ' ')"; failures=$((failures + 1))
  else
    echo "$1: saved"
  fi
}
full="$(windows_path "$deep")\\results.txt"
echo "full path of ${#full} characters"
"$wine_run" "$prefix" "$exe" -o "$full" 1000 0.05 3 && check "full path, new file" || failures=$((failures + 1))
echo earlier >"$deep/results.txt"
"$wine_run" "$prefix" "$exe" -o "$full" 1000 0.05 3 && check "full path, earlier file" || failures=$((failures + 1))
relative="${deep#"$work"/}"
echo earlier >"$deep/results.txt"
"$wine_run" "$prefix" "$exe" -o "$(printf '%s' "$relative" | tr / '\\')\\results.txt" 1000 0.05 3 &&
  check "relative path, earlier file" || failures=$((failures + 1))
cd /
rm -rf "$work"
exit $((failures > 0))
