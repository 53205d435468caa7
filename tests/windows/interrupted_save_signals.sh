#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuli-sim.exe under Wine ended by a signal to its Wine process while it
# writes a long results file: SIGKILL (nothing of the program runs), SIGTERM
# (Wine ends the process) and SIGINT (Wine's Ctrl+C: the program's console
# handler runs). Each at a random moment after the temporary file has bytes;
# the earlier file must stay whole and no temporary file may remain. Last,
# Ctrl+C typed on a console.
#   interrupted_save_signals.sh WINE_RUN PREFIX FULI_SIM_EXE WORK_FOLDER [SEED]
set -euo pipefail
wine_run=$1 prefix=$2 exe=$3 work=$4
RANDOM=${5:-$$}
echo "seed ${5:-$$}"
export DISPLAY=
failures=0
# The most periods a run takes (about 75 GB of lines): far more than any
# machine writes before a round's signal, so no round can end by itself.
long_run="1000 0.0000001 2147483647"

temporary_written() {  # whether a file other than results.txt holds bytes
  find . -mindepth 1 -maxdepth 1 ! -name results.txt -size +0 | grep -q .
}

# A fresh folder holding the earlier results.txt, made the current one; its
# copy is ../earlier.
start_round() {
  folder="$work/$1.$RANDOM"
  rm -rf "$folder" "$work/earlier"
  mkdir -p "$folder"
  cd "$folder"
  seq -f 'earlier line %g' 1000 >results.txt
  cp results.txt ../earlier
}

# The round's verdict ($1: how the program was ended), its folder removed.
judge() {
  local left
  # The wineserver closes an ended process's handles, and so deletes a file
  # marked for deletion, a moment after the process itself is gone.
  for _ in $(seq 100); do
    left=$(find . -mindepth 1 -maxdepth 1 ! -name results.txt -printf '%f ')
    [ -z "$left" ] && break
    sleep 0.05
  done
  if ! cmp -s results.txt ../earlier; then
    echo "$1: the earlier file changed"; failures=$((failures + 1))
  elif [ -n "$left" ]; then
    echo "$1: left behind: $left"; failures=$((failures + 1))
  else
    echo "$1: earlier file whole, nothing left behind"
  fi
  cd "$work"
  rm -rf "$folder" earlier
}

for signal in KILL TERM INT KILL TERM INT; do
  start_round "$signal"
  "$wine_run" "$prefix" "$exe" -o results.txt $long_run >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 3000); do
    temporary_written || ! kill -0 "$pid" 2>/dev/null && break
    sleep 0.02
  done
  delay=$((RANDOM % 1500))
  sleep "$(printf '0.%03d' "$delay")"
  kill -s "$signal" "$pid" 2>/dev/null || true
  status=0
  wait "$pid" || status=$?
  if [ "$status" = 0 ]; then
    echo "SIG$signal after $delay ms: fuli-sim.exe had finished"; failures=$((failures + 1))
  fi
  judge "SIG$signal after $delay ms (status $status)"
done
# Ctrl+C typed on the console: fuli-sim.exe in a terminal (a pseudo-terminal
# under Wine's console), the key sent once the temporary file holds bytes.
start_round console
rm -f ../console.writing
{
  for _ in $(seq 3000); do temporary_written && touch ../console.writing && break; sleep 0.02; done
  sleep "$(printf '0.%03d' $((RANDOM % 1000)))"
  printf '\003'
  sleep 3
} | timeout 120 script -qec "'$wine_run' '$prefix' '$exe' -o results.txt $long_run" /dev/null \
  >/dev/null || true
if [ ! -e ../console.writing ]; then
  echo "Ctrl+C on the console: fuli-sim.exe made no temporary file"; failures=$((failures + 1))
fi
rm -f ../console.writing
judge "Ctrl+C on the console"
exit $((failures > 0))
