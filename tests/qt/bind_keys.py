#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Binds characters to spare key codes of the X server for good.

    bind_keys.py TEXT

xdotool types a character the keyboard map lacks by binding a spare key code
to it for the moment of the key and unbinding it right after; a program that
reads the key after that (a loaded machine) sees a key that types nothing.
Bound here once, before the drive, each character of TEXT is on the map when
xdotool looks, and its key reads the same whenever the program gets to it.
"""
import sys

from Xlib import display


def keysym_of(character):
    code = ord(character)
    return code if code < 0x100 else 0x01000000 + code


def main():
    d = display.Display()
    first = d.display.info.min_keycode
    count = d.display.info.max_keycode - first + 1
    mapping = d.get_keyboard_mapping(first, count)
    spare = [first + i for i, syms in enumerate(mapping) if not any(syms)]
    wanted = [keysym_of(c) for c in dict.fromkeys(sys.argv[1])
              if d.keysym_to_keycode(keysym_of(c)) == 0]
    if len(wanted) > len(spare):
        print("bind_keys.py: not enough spare key codes", file=sys.stderr)
        return 1
    for keycode, keysym in zip(spare, wanted):
        d.change_keyboard_mapping(keycode, [(keysym, keysym)])
    d.sync()
    return 0


if __name__ == "__main__":
    sys.exit(main())
