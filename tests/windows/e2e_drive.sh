# SPDX-License-Identifier: GPL-3.0-or-later
# The helpers of an end-to-end drive script (run by run_drive of
# e2e_session.sh, on its virtual X display): start the prefix and the program,
# read the window back, fail with a screenshot.
set -euo pipefail
step() { echo "-- $(date +%T) $*"; }
fail() {
  echo "FAILED: $*"
  import -window root "${SHOT%.png}-failure.png" 2>/dev/null || true
  "$WINE_RUN" --stop "$PREFIX"
  exit 1
}
wine() { "$WINE_RUN" "$PREFIX" "$@"; }
WINE=$(command -v /usr/lib/wine/wine64 || command -v wine64)
# Read inside $(…), where its failure would end the drive without a word: it
# says so on stderr.
probe() {
  wine "$PROBE" "$@" | tr -d '\r' || { echo "window_probe $* ended with status $?" >&2; return 1; }
}
start() {
  # Wine's trace of the shell's execute calls shows the page requests in the
  # order the program made them; the browsers they start may run in any order.
  (cd "$WORK" && PATH="$WORK/bin:$PATH" WINEPREFIX=$PREFIX WINEDEBUG=-all,trace+exec \
     WINEDLLOVERRIDES="mscoree,mshtml=" "$WINE" "$PROGRAM" 2>"$WORK/trace"
   echo $? > "$WORK/status") &
  # The program's windows include Wine's own hidden ones: the main window is
  # the one with the caption.
  win=
  for _ in $(seq 600); do
    for candidate in $(xdotool search --classname '^fuli\.exe$' 2>/dev/null); do
      [ "$(xdotool getwindowname "$candidate")" = "$CAPTION" ] && win=$candidate
    done
    [ -n "$win" ] && return 0
    sleep 0.1
  done
  fail "no window with the caption '$CAPTION' within 60 s"
}
wait_end() {  # what ended it
  for _ in $(seq 150); do
    [ -s "$WORK/status" ] && break
    sleep 0.1
  done
  [ -s "$WORK/status" ] || fail "still running 15 s after $1"
  [ "$(cat "$WORK/status")" = 0 ] || fail "exit status $(cat "$WORK/status") after $1"
  rm "$WORK/status"
}
focus_main() { xdotool windowactivate "$win" 2>/dev/null || true; xdotool windowfocus --sync "$win"; }
clipboard() { timeout 5 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null || true; }

# The prefix (made at the first run, about 18 s) with its server and services
# on this display.
"$WINE_RUN" --start "$PREFIX"

# Wine links fonts for Chinese by the locale it last ran under: the UI fonts
# are linked to the Chinese font of the machine here, before every run.
for face in "Microsoft Sans Serif" "Tahoma"; do
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v "$face" /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f >/dev/null
done

# Puts a text on the X clipboard with xclip (or xsel, when named first) and
# waits until Wine's clipboard holds it: Wine takes it over from X a moment
# after X tells it of the change.
x_clipboard_holds() {  # [xsel] text
  if [ "$1" = xsel ]; then
    printf %s "$2" | xsel --clipboard --input
    set -- "$2"
  else
    printf %s "$1" | xclip -selection clipboard >/dev/null 2>&1
  fi
  local expected
  expected=$(printf %s "$1" | tr -d '\r')
  for _ in $(seq 50); do
    [ "$(probe clipboard)" = "$expected" ] && return 0
    sleep 0.1
  done
  fail "Wine's clipboard did not take '$1' from X: it holds '$(probe clipboard)'"
}
# Ctrl+C, then the X clipboard as xclip reads it once Wine has taken it over
# from a sentinel put there before.
copied() {
  local sentinel='(nothing copied)' got
  x_clipboard_holds "$sentinel" >&2
  xdotool key ctrl+c
  for _ in $(seq 100); do
    got=$(clipboard)
    [ "$got" != "$sentinel" ] && break
    sleep 0.1
  done
  printf %s "$got"
}
copied_holds() {  # what was done, the expected text (trailing line breaks aside)
  local got
  got=$(copied)
  [ "$got" = "$2" ] || fail "after $1 the copy holds:"$'\n'"${got:0:400}"$'\n'"expected:"$'\n'"${2:0:400}"
}
# Runs a command until it prints the expected text, for up to about 20 s, and
# prints what it printed last: Wine handles the X events sent before in its
# own time, later on a loaded machine, so one look could come too soon.
answer_until() {  # expected, command...
  local expected=$1 got=
  shift
  for _ in $(seq 60); do
    got=$("$@") && [ "$got" = "$expected" ] && break
    sleep 0.2
  done
  printf %s "$got"
  [ "$got" = "$expected" ]
}
wait_idle() { probe wait-idle || fail "the window is still busy after 10 minutes"; }
# Alt+S and the path typed into the save dialog.
save_as() {
  xdotool key alt+s
  local dialog
  dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^保存复利计算结果$' | head -1) || fail "no save dialog"
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  xdotool type --delay 20 "$(wine winepath -w "$1" | tr -d '\r')"
  # Enter is not taken by Wine's file dialog here: its Save button's accelerator is.
  xdotool key alt+s
}
# Whether the results pane has the focus: the focused control is at the pane's
# place, whatever its class and text.
pane_focused() {
  for _ in $(seq 60); do
    [[ "$(probe focus | tail -n 1)" == *'" 2 15 496 392' ]] && return 0
    sleep 0.2
  done
  return 1
}
# Starts the program and types the principal, the rate and the period count
# into the fields; the period field keeps the focus.
start_with_inputs() {  # principal rate periods
  start
  for _ in $(seq 50); do [ "$(probe focus)" = 'Edit "" 48 40 121 21' ] && break; sleep 0.2; done
  focus_main
  xdotool type --delay 40 "$1"; xdotool key Tab
  xdotool type --delay 40 "$2"; xdotool key Tab
  xdotool type --delay 40 "$3"
}
# Alt+F4: the program ends with status 0; the prefix is stopped.
close_program() {
  step "closing"
  xdotool key alt+F4
  wait_end "Alt+F4"
  "$WINE_RUN" --stop "$PREFIX"
  echo "all checks passed"
}
