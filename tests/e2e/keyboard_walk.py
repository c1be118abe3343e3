#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Uses one module of the running program with the keyboard alone, as a
screen reader user would, and checks what the focused object tells.

usage: keyboard_walk.py MODULE
MODULE is BBC, BRC, CIA, CPG, TBO, PQR or PQR-calculator, and must be shown.
Runs the module's steps (keys pressed on a control reached by Tab, and what
the focused object must then tell), then presses Tab until the focus comes
back to where it started. At every stop exactly one object may report the
focus; it must be named, and a spin button must tell its value and range.
Prints the tab order as "MODULE: name, name, ..." and exits 1 on a fault."""
import json
import subprocess
import sys
import time

import pyatspi

from a11y_tree import application, showing

# The tab order of each module, one entry a stop, by the name a screen
# reader announces (a combo box: its caption).
ORDERS = {
    "BBC": ["Value", "Clear", "Fixed Decimals", "Denomination", "Result"],
    "BRC": ["Streams", "Format", "Kbps", "Lock video bitrate", "Video bitrate slider",
            "Video bitrate", "Copy video bitrate", "Lock length", "Length slider", "Length",
            "Lock file size", "File size slider", "File size"],
    "CIA": ["Value", "Clear", "Fixed Decimals", "Family", "Unit", "Result"],
    "CPG": ["Begin at", "Interval", "Chapters", "Decimals", "Chapter list", "Generate", "Copy",
            "Save"],
    "TBO": ["Count", "Occasion 1 now", "Reset", "Occasion 2 now", "Occasion 1 date",
            "Occasion 2 date", "Occasion 1 time", "Unit of the count", "Occasion 2 time", "Occasion -",
            "Between", "Occasion +", "Result"],
    "PQR": ["Picture files", "Thumbnail", "Force Thumbnail", "Switch view", "EXIF", "EXIF"],
    "PQR-calculator": [
        "Picture files", "Thumbnail", "Force Thumbnail", "Switch view", "Aspect ratio preset",
        "Ratio width term", "Ratio height term", "Portrait", "AR Lock", "Width",
        "Lock resolution", "Per inch (resolution)", "Resolution slider", "Resolution",
        "Lock pixel dimensions", "Original width", "Width slider", "Pixel width", "Reset pixels",
        "Original height", "Height slider", "Pixel height", "Lock document size",
        "Inches (document)", "Document width slider", "Document width",
        "Document height slider", "Document height"],
}

# Steps before the walk: (control to reach, keys to press there, what the
# focused object must then tell: a field and the text it must contain).
STEPS = {
    "BBC": [("Value", ["ctrl+a", "2", "0", "4", "8"], None),
            ("Result", [], ("text", "2,048")),
            ("Clear", ["shift+F10"], ("menu", None)),
            ("Value", ["shift+F10"], ("menu", None))],
    "BRC": [("Lock video bitrate", [], ("description", "unlocked")),
            ("Lock video bitrate", ["space"], ("description", "locked")),
            ("Lock video bitrate", ["space"], ("description", "unlocked")),
            ("Length", [], ("value", 3600.0)),
            ("File size", ["Up"], ("value", 4097.0))],
    "CIA": [("Value", ["ctrl+a", "5"], None),
            ("Result", [], ("text", "5"))],
    "CPG": [("Decimals", ["Down"], ("value", 2.0)),
            ("Decimals", ["Up"], ("value", 3.0)),
            ("Generate", ["space"], None),
            ("Chapter list", [], ("text", "00:00:00.000"))],
    "TBO": [("Between", ["space"], None),
            ("Result", [], ("text", "seconds"))],
    "PQR": [],
    "PQR-calculator": [("Switch view", ["space"], None),
                       ("Lock resolution", ["space"], ("description", "locked")),
                       ("Lock resolution", ["space"], ("description", "unlocked")),
                       ("Resolution", [], ("value", 300.0))],
}


def press(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)
    time.sleep(0.3)


def focused(node, found):
    if node.getState().contains(pyatspi.STATE_FOCUSED):
        found.append(node)
    # The cells of a long table do not take the focus from the keyboard's
    # Tab; their table does.
    if node.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TABLE_CELL):
        return
    for child in node:
        if child is not None:
            focused(child, found)


def heard_name(node):
    """The name a screen reader announces; a combo box by its caption."""
    if node.getRoleName() != "combo box":
        return node.name
    if node.description:
        return node.description
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0).name
    return ""


def describe(node):
    item = {"role": node.getRoleName(), "name": heard_name(node), "description": node.description}
    try:
        value = node.queryValue()
        item.update(value=value.currentValue, min=value.minimumValue, max=value.maximumValue)
    except NotImplementedError:
        pass
    try:
        item["text"] = node.queryText().getText(0, -1)
    except NotImplementedError:
        pass
    return item


class Walk:
    def __init__(self, module):
        self.module = module
        self.app = application("Kelvane")
        self.faults = []

    def fault(self, text):
        self.faults.append(f"{self.module}: {text}")

    def stop(self):
        """What the focused object tells now; None unless exactly one has the focus."""
        found = []
        for window in self.app:
            if window is not None and window.getState().contains(pyatspi.STATE_ACTIVE):
                focused(window, found)
        if len(found) != 1:
            return found and [describe(n) for n in found]
        return describe(found[0])

    def reach(self, name):
        for _ in range(60):
            here = self.stop()
            if isinstance(here, dict) and here["name"] == name:
                return here
            press("Tab")
        self.fault(f"Tab never reaches {name!r}")
        return None

    def menu_shown(self):
        for window in self.app:
            for _, node in showing(window) if window is not None else []:
                if node.getRoleName() == "menu item" and node.name.strip():
                    return True
        return False

    def run_steps(self):
        for target, keys, expect in STEPS[self.module]:
            if self.reach(target) is None:
                continue
            if keys:
                press(*keys)
            if expect is None:
                continue
            field, wanted = expect
            if field == "menu":
                if not self.menu_shown():
                    self.fault(f"{keys} on {target!r} opens no menu with named items")
                press("Escape")
                continue
            here = self.stop()
            told = here.get(field) if isinstance(here, dict) else here
            if field == "text" and isinstance(told, str):
                ok = wanted in told
            elif field == "description" and isinstance(told, str):
                ok = told.split(".")[0] == wanted
            else:
                ok = told == wanted
            if not ok:
                self.fault(f"after {keys} {target!r} tells {field} {told!r}, not {wanted!r}")

    def cycle(self):
        """Tab until the focus is back where it began; what each stop told."""
        key = lambda here: (here["role"], here["name"]) if isinstance(here, dict) else None
        first = self.stop()
        stops = [first]
        for _ in range(80):
            press("Tab")
            here = self.stop()
            if key(here) is not None and key(here) == key(first):
                return stops
            stops.append(here)
        self.fault("the focus never comes back to where it began")
        return stops

    def check(self, stops):
        names = []
        for here in stops:
            if not isinstance(here, dict):
                self.fault(f"{len(here) if here else 0} objects report the focus: {json.dumps(here)}")
                continue
            if not here["name"].strip():
                self.fault(f"a stop without a name: {json.dumps(here)}")
            if here["role"] == "spin button":
                if "value" not in here or not here["min"] <= here["value"] <= here["max"] \
                        or here["min"] >= here["max"]:
                    self.fault(f"spin button without a sound value and range: {json.dumps(here)}")
            # The three parts of a time picker are one control.
            if not names or names[-1] != here["name"] or here["role"] != "spin button":
                names.append(here["name"])
        return names


def main(module):
    walk = Walk(module)
    walk.run_steps()
    # Start the cycle at the module's first stop.
    walk.reach(ORDERS[module][0])
    names = walk.check(walk.cycle())
    print(f"{module}: " + ", ".join(names))
    if names != ORDERS[module]:
        walk.fault(f"tab order {names}, not {ORDERS[module]}")
    for line in walk.faults:
        print("FAULT", line, file=sys.stderr)
    return 1 if walk.faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
