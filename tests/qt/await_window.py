#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Waits for a program's next top-level window to be mapped and holds it there.

    await_window.py PID [--except WINDOW_ID] [--popup] [--timeout SECONDS]

Listens to the X server's map events on the root window rather than asking
for the window list now and then, so a window that lives for a moment is not
missed. The moment such a window of PID (by _NET_WM_PID; override-redirect
windows such as menus and tooltips are left out, or with --popup only they
count) is mapped, the program is
stopped with SIGSTOP: it cannot take the window down while the caller looks
at it. The caller sends SIGCONT when done.

Prints "listening" once the map events are selected (the caller acts only
then), then the window's id in decimal. Exits 1, printing nothing more, when
no window is mapped within the timeout (default 30 s).
"""
import argparse
import os
import select
import signal
import sys
import time

from Xlib import X, display


def window_pid(d, window):
    try:
        prop = window.get_full_property(d.intern_atom("_NET_WM_PID"), X.AnyPropertyType)
    except Exception:  # the window is gone already
        return None
    return prop.value[0] if prop and len(prop.value) else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pid", type=int)
    parser.add_argument("--except", dest="skip", type=lambda s: int(s, 0), default=None)
    parser.add_argument("--popup", action="store_true")
    parser.add_argument("--timeout", type=float, default=30)
    args = parser.parse_args()

    d = display.Display()
    d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    print("listening", flush=True)

    deadline = time.monotonic() + args.timeout
    while True:
        while d.pending_events():
            event = d.next_event()
            if (event.type != X.MapNotify or bool(event.override) != args.popup
                    or event.window.id == args.skip):
                continue
            # Stop first, ask second: the pid lookup is a round trip.
            os.kill(args.pid, signal.SIGSTOP)
            if window_pid(d, event.window) == args.pid:
                print(event.window.id, flush=True)
                return 0
            os.kill(args.pid, signal.SIGCONT)
        left = deadline - time.monotonic()
        if left <= 0:
            return 1
        select.select([d.fileno()], [], [], left)


if __name__ == "__main__":
    sys.exit(main())
