#!/bin/bash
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

temporary_written() {  # whether a file other than results.txt holds bytes
  find . -mindepth 1 -maxdepth 1 ! -name results.txt -size +0 | grep -q .
}

for signal in KILL TERM INT KILL TERM INT; do
  folder="$work/$signal.$RANDOM"
  rm -rf "$folder"
  mkdir -p "$folder"
  cd "$folder"
  seq -f 'earlier line %g' 1000 >results.txt
  cp results.txt earlier.copy
  mv earlier.copy ../earlier.$signal
  "$wine_run" "$prefix" "$exe" -o results.txt 1000 0.0000001 100000000 >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 3000); do
    temporary_written || ! kill -0 "$pid" 2>/dev/null && break
    sleep 0.02
  done
  delay=$((RANDOM % 1500))
  sleep "$(printf '0.%03d' "$delay")"
  kill -s "$signal" "$pid"
  status=0
  wait "$pid" || status=$?
  left=$(find . -mindepth 1 -maxdepth 1 ! -name results.txt -printf '%f ')
  if [ "$status" = 0 ]; then
    echo "SIG$signal after $delay ms: fuli-sim.exe had finished"; failures=$((failures + 1))
  elif ! cmp -s results.txt "../earlier.$signal"; then
    echo "SIG$signal after $delay ms: the earlier file changed"; failures=$((failures + 1))
  elif [ -n "$left" ]; then
    echo "SIG$signal after $delay ms: left behind: $left"; failures=$((failures + 1))
  else
    echo "SIG$signal after $delay ms (status $status): earlier file whole, nothing left behind"
  fi
  cd "$work"
  rm -rf "$folder" "earlier.$signal"
done
# Ctrl+C typed on the console: fuli-sim.exe in a terminal (a pseudo-terminal
# under Wine's console), the key sent once the temporary file holds bytes.
folder="$work/console.$RANDOM"
mkdir -p "$folder"
cd "$folder"
seq -f 'earlier line %g' 1000 >results.txt
cp results.txt ../earlier.console
{
  for _ in $(seq 3000); do temporary_written && touch ../console.writing && break; sleep 0.02; done
  sleep "$(printf '0.%03d' $((RANDOM % 1000)))"
  printf '\003'
  sleep 3
} | timeout 120 script -qec "'$wine_run' '$prefix' '$exe' -o results.txt 1000 0.0000001 100000000" /dev/null \
  >/dev/null || true
left=$(find . -mindepth 1 -maxdepth 1 ! -name results.txt -printf '%f ')
if [ ! -e ../console.writing ]; then
  echo "Ctrl+C on the console: fuli-sim.exe made no temporary file"; failures=$((failures + 1))
elif ! cmp -s results.txt ../earlier.console; then
  echo "Ctrl+C on the console: the earlier file changed"; failures=$((failures + 1))
elif [ -n "$left" ]; then
  echo "Ctrl+C on the console: left behind: $left"; failures=$((failures + 1))
else
  echo "Ctrl+C on the console: earlier file whole, nothing left behind"
fi
cd "$work"
rm -rf "$folder" earlier.console console.writing
exit $((failures > 0))
