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
probe() { wine "$PROBE" "$@" | tr -d '\r'; }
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
clipboard() { xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null || true; }

# The prefix (made at the first run, about 18 s) with its server and services
# on this display.
"$WINE_RUN" --start "$PREFIX"

# Wine links fonts for Chinese by the locale it last ran under: the UI fonts
# are linked to the Chinese font of the machine here, before every run.
for face in "Microsoft Sans Serif" "Tahoma"; do
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v "$face" /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f >/dev/null
done
