#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command that closes a program's main window while its progress
dialog is up.

Usage: close_during_run.py PID DIALOG_TITLE COMMAND [ARGUMENT...]

Called once the run has been started. So that the dialog is caught however
fast the machine, the program gets the processor only in short slices
(stopped and continued by signals) until a viewable top-level window of its
own is titled DIALOG_TITLE (letter case ignored); COMMAND runs while the program is stopped, then
the program goes on. Exit status 1 when no dialog came within a minute, else
COMMAND's."""
import os
import signal
import subprocess
import sys
import time

from Xlib import X, display

SLICE_S = 0.002
PAUSE_S = 0.02
GIVEN_UP_S = 60


def window_name(d, window):
    utf8 = d.intern_atom("UTF8_STRING")
    name = window.get_full_property(d.intern_atom("_NET_WM_NAME"), utf8)
    if name is not None:
        value = name.value
        return value.decode("utf-8") if isinstance(value, bytes) else value
    return window.get_wm_name() or ""


def dialog_shown(d, pid, title):
    pid_atom = d.intern_atom("_NET_WM_PID")
    for window in d.screen().root.query_tree().children:
        try:
            if window.get_attributes().map_state != X.IsViewable:
                continue
            owner = window.get_full_property(pid_atom, X.AnyPropertyType)
            if owner is None or owner.value[0] != pid:
                continue
            if window_name(d, window).lower() == title.lower():
                return True
        except Exception:  # a window gone while it was read
            continue
    return False


def main() -> int:
    pid, title, command = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
    d = display.Display()
    given_up = time.monotonic() + GIVEN_UP_S
    try:
        while time.monotonic() < given_up:
            os.kill(pid, signal.SIGSTOP)
            if dialog_shown(d, pid, title):
                return subprocess.run(command, check=False).returncode
            os.kill(pid, signal.SIGCONT)
            time.sleep(SLICE_S)
            os.kill(pid, signal.SIGSTOP)
            time.sleep(PAUSE_S)
        print("no progress dialog titled %r within %d s" % (title, GIVEN_UP_S))
        return 1
    finally:
        os.kill(pid, signal.SIGCONT)
        d.close()


if __name__ == "__main__":
    sys.exit(main())
