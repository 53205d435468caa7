#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuli-sim.exe on a console shows Chinese correctly whatever the console's code
# page: run in a terminal (a pseudo-terminal under Wine's console) after chcp
# 437 and chcp 936, its lines and its message must reach the terminal as the
# characters they are. (The same UTF-8 bytes written with WriteFile would be
# read in the console's code page and shown garbled.)
#   console_output.sh WINE_RUN PREFIX FULI_SIM_EXE
set -euo pipefail
wine_run=$1 prefix=$2
exe="Z:$(realpath "$3" | tr / '\\')"
export LC_ALL=C.UTF-8 DISPLAY=
failures=0

# What the terminal received, without its control sequences and carriage returns.
on_terminal() {
  script -qec "$wine_run $prefix cmd /c 'chcp $1 >nul & $exe $2'" /dev/null |
    sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' -e 's/\r//g' || true
}

expect() {  # code page, arguments, expected text
  local shown
  shown=$(on_terminal "$1" "$2")
  if [ "$shown" != "$3" ]; then
    echo "code page $1, fuli-sim $2: the terminal showed"
    printf '%s\n' "$shown" | od -c | head -8
    failures=$((failures + 1))
  fi
}

for code_page in 437 936; do
  expect "$code_page" "1000 0.05 2 月" "$(printf '第1月收益=:1050\n第2月收益=:1102.5\n2月总计收益=:2152.5')"
  expect "$code_page" "月 0 1" "fuli-sim: '月' is not a valid floating point value"
done
# The console as the results file: its output is written in place (the bytes
# in code page 936, shown as such on a console set to it); its input is refused.
expect 936 "-o CONOUT\$ 1000 0.05 2" "$(printf '第1年收益=:1050\n第2年收益=:1102.5\n2年总计收益=:2152.5')"
expect 936 "-o CON 1000 0.05 1" "$(printf '第1年收益=:1050\n1年总计收益=:1050')"
expect 936 "-o CONIN\$ 1000 0.05 2" 'fuli-sim: Cannot create file "CONIN$". Access denied'
echo "console output: $((7 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
