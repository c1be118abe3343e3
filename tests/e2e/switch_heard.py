#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Switches modules with real key presses and checks what a screen reader
hears from the running program: where the keyboard focus goes, and the
window's name that names the module shown.

usage: switch_heard.py switches|slim
switches: the program shows TBO framed. Ctrl+Shift+Tab must put the focus
on PQR's file list; "42" typed there must not reach TBO's Count; every
switch must be followed by a name-change event carrying the new caption.
slim: the program shows TBO in Slim view. Ctrl+Shift+Tab must put the focus
on PQR's file list, not on the close button, so that Space does not quit.
Exits 1 on a fault, after printing each."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from a11y_tree import application, showing

heard = []


def listen(event):
    heard.append(event)


def pump(seconds):
    """Lets the events of the next seconds arrive."""
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def press(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)
    pump(0.8)


def focus_now():
    """(role, name, showing) of the object that last took the focus."""
    for event in reversed(heard):
        if event.type.startswith("object:state-changed:focused") and event.detail1 == 1:
            source = event.source
            return (source.getRoleName(), source.name,
                    source.getState().contains(pyatspi.STATE_SHOWING))
    return None


def names_heard():
    return [event.source.name for event in heard
            if event.type.startswith("object:property-change:accessible-name")
            and event.source.getRoleName() == "frame"]


def count_text(app):
    for window in app:
        for _, node in showing(window) if window is not None else []:
            if node.name == "Count":
                return node.queryText().getText(0, -1)
    return None


def main(plan):
    faults = []
    app = application("Kelvane")
    if app is None:
        print("the program is not in the accessibility tree")
        return 1
    pyatspi.Registry.registerEventListener(listen, "object:state-changed:focused",
                                           "object:property-change:accessible-name")
    pump(0.5)
    press("ctrl+shift+Tab")
    focus = focus_now()
    if focus != ("list", "Picture files", True):
        faults.append(f"after the switch to PQR the focus is on {focus}, not on the showing file list")
    if plan == "slim":
        press("space")
        if application("Kelvane") is None:
            faults.append("Space after the switch to PQR quit the program")
    else:
        press("4", "2")
        press("ctrl+F6")
        count = count_text(app)
        if count is None or "42" in count:
            faults.append(f"keys typed on PQR reached TBO's Count, which reads {count!r}")
        del heard[:]
        for keys, caption in [("ctrl+F4", "Kelvane / CPG"), ("ctrl+F6", "Kelvane / TBO"),
                              ("ctrl+shift+Tab", "Kelvane / PQR"), ("ctrl+F1", "Kelvane / BBC")]:
            press(keys)
            names = names_heard()
            if not names or names[-1] != caption:
                faults.append(f"after {keys} the window's name heard is {names[-1:]}, not {caption!r}")
    for fault in faults:
        print("FAULT:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
