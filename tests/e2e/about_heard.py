#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The shown About window as a keyboard and screen reader user meets it:
Tab must reach both links (the mail address and the home page), each
announced as a link by its text, and the page list must have a name. Exits 1 on a fault, after printing each."""
import subprocess
import sys
import time

import pyatspi

from a11y_tree import application, showing


def about_window():
    app = application("Kelvane")
    for window in app or []:
        if window is not None and window.name == "About Kelvane":
            return window
    return None


def focused(window):
    for _, node in showing(window):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node.getRoleName(), node.name
    return None


def main():
    faults = []
    window = about_window()
    if window is None:
        print("no About window in the accessibility tree")
        return 1
    lists = [node.name for _, node in showing(window) if node.getRoleName() == "page tab list"]
    if not lists or not all(name.strip() for name in lists):
        faults.append(f"page lists named {lists}")
    stops = []
    for _ in range(6):
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        time.sleep(0.3)
        stops.append(focused(window))
    links = {name for role, name in filter(None, stops) if role == "link" and name.strip()}
    if len(links) != 2:
        faults.append(f"Tab reaches {len(links)} named links, not 2: {stops}")
    for fault in faults:
        print("FAULT:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
