# Sourced by the end-to-end scripts that drive the window program on a
# virtual X display: the outer script runs its drive script with
# drive_on_virtual_display; the drive script (given HERE) sources this file
# again for fail, which reports and ends the program it started as $pid.

# Runs a drive script on a fresh virtual X display, within the given seconds.
drive_on_virtual_display() {  # seconds, drive script
  timeout "$1" xvfb-run -a -s "-screen 0 1024x768x24" bash "$2" ||
    { local status=$?; [ "$status" != 124 ] || echo "FAILED: not done within $1 s"; return "$status"; }
}

fail() {
  echo "FAILED: $*"
  if [ -s "$WORK/stderr" ]; then
    echo "program's standard error:"; sed 's/^/  /' "$WORK/stderr"
  fi
  kill "${pid:-}" 2>/dev/null || true
  exit 1
}
