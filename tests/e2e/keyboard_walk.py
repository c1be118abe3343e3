#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Uses one module of the running program with the keyboard alone, as a
screen reader user would, and checks what the focused object tells.

usage: keyboard_walk.py MODULE EVENTS [PICTURE]
MODULE is BBC, BRC, CIA, CPG, TBO, PQR or PQR-calculator, and must be shown.
EVENTS is the log a11y_events.py writes while the program runs. PQR first
loads PICTURE through the file list's menu and its file dialog.
Runs the module's steps (keys pressed on a control reached by Tab, and what
the focused object must then tell, or what a listening screen reader must
then have heard of it), then presses Tab until the focus comes back to
where it started. At every stop exactly one object may report the focus; it
must be named, and a spin button must tell its value and range.
Prints the tab order as "MODULE: name, name, ..." and exits 1 on a fault."""
import json
import os
import subprocess
import sys
import time

import pyatspi

from a11y_tree import application, showing

# The captions of the EXIF summary's rows, each a stop of its own.
SUMMARY = ["Make", "Model", "Digitized", "Dimension", "ISO Speed", "FNumber", "Exp. Time",
           "Exp. Program", "Exp. Mode", "Flash", "Focal Length", "Metering Mode", "White Balance"]
# What the picture's file panel shows beside the thumbnail, in both views.
DETAILS = ["File date", "Dimensions", "File size"]

# The tab order of each module, one entry a stop, by the name a screen
# reader announces (a combo box: its caption; a label that shows a value:
# the caption before its value).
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
    "PQR": ["Picture files", "Thumbnail", *DETAILS, "Force Thumbnail", "Switch view", *SUMMARY,
            "EXIF", "EXIF"],
    "PQR-calculator": [
        "Picture files", "Thumbnail", *DETAILS, "Force Thumbnail", "Switch view", "Aspect ratio preset",
        "Ratio width term", "Ratio height term", "Portrait", "AR Lock", "Width",
        "Lock resolution", "Per inch (resolution)", "Resolution slider", "Resolution",
        "Lock pixel dimensions", "Original width", "Width slider", "Pixel width", "Reset pixels",
        "Original height", "Height slider", "Pixel height", "Lock document size",
        "Inches (document)", "Document width slider", "Document width",
        "Document height slider", "Document height"],
}

# Steps before the walk: (control to reach, keys to press there, what must
# then hold). That is a field of the focused object and what it must tell
# ("text" contains it, "description" starts with it, any other is equal);
# ("menu", None): a pop-up menu shows; ("checked", flag): the focused object's
# checked state; ("heard", (event, name)): a listening screen reader has
# heard that event from the object of that name since the keys; ("role",
# role): the focus is on an object of that role; ("picture", None): the keys
# opened the file dialog, the picture is chosen in it and its summary shows.
STEPS = {
    "BBC": [("Value", ["ctrl+a", "2", "0", "4", "8"], None),
            ("Result", [], ("text", "2,048")),
            ("Clear", ["shift+F10"], ("menu", None)),
            ("Value", ["shift+F10"], ("menu", None)),
            ("Denomination", ["Menu"], ("menu", None))],
    "BRC": [("Streams", ["shift+F10"], ("menu", None)),
            ("Format", ["Menu"], ("menu", None)),
            ("Kbps", ["shift+F10"], ("menu", None)),
            ("Video bitrate slider", [], ("description", "4.5000 Mbps")),
            ("Video bitrate slider", ["Right"], ("description", "4.5100 Mbps")),
            ("Video bitrate slider", [],
             ("heard", ("object:property-change:accessible-description", "Video bitrate slider"))),
            ("Lock video bitrate", [], ("description", "unlocked")),
            ("Lock video bitrate", [], ("checked", False)),
            ("Lock video bitrate", ["space"], ("description", "locked")),
            ("Lock video bitrate", [], ("checked", True)),
            ("Lock video bitrate", [], ("heard", ("object:state-changed:checked", "Lock video bitrate"))),
            ("Lock video bitrate", ["space"], ("checked", False)),
            ("Lock video bitrate", [], ("heard", ("object:state-changed:checked", "Lock video bitrate"))),
            ("Length", [], ("value", 3600.0)),
            ("Length", [], ("description", "1 hour 0 minutes 0 seconds")),
            ("Length", ["Up"], ("description", "2 hours 0 minutes 0 seconds")),
            ("Length", [], ("heard", ("object:property-change:accessible-description", "Length"))),
            ("File size", ["Up"], ("value", 4097.0))],
    "CIA": [("Value", ["ctrl+a", "5"], None),
            ("Result", [], ("text", "5"))],
    "CPG": [("Decimals", ["Down"], ("value", 2.0)),
            ("Decimals", [], ("heard", ("object:property-change:accessible-value", "Decimals"))),
            ("Decimals", ["Up"], ("value", 3.0)),
            ("Decimals", [], ("heard", ("object:property-change:accessible-value", "Decimals"))),
            ("Generate", ["space"], None),
            ("Chapter list", [], ("text", "00:00:00.000"))],
    "TBO": [("Between", ["space"], None),
            ("Result", [], ("text", "seconds"))],
    "PQR": [("Picture files", ["shift+F10", "Down", "Down", "Return"], ("picture", None)),
            ("Make", [], ("description", "Canon")),
            # Into the grid and about in it with the arrows, out of it backwards.
            ("White Balance", ["Tab", "Tab"], ("role", "table")),
            ("EXIF", ["Down", "Down", "Right"], ("role", "table")),
            ("EXIF", ["shift+Tab"], ("role", "page tab"))],
    "PQR-calculator": [("Switch view", ["space"], None),
                       ("Lock resolution", ["space"], ("description", "locked")),
                       ("Lock resolution", [], ("checked", True)),
                       ("Lock resolution", ["space"], ("description", "unlocked")),
                       ("Lock resolution", [], ("checked", False)),
                       ("Resolution", [], ("value", 300.0))],
}


def press(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)
    time.sleep(0.3)


def focused(node, found):
    if node.getState().contains(pyatspi.STATE_FOCUSED):
        found.append(node)
    # The cells of a long table or list do not take the focus from the
    # keyboard's Tab; their table or list does.
    if node.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST):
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
    item = {"role": node.getRoleName(), "name": heard_name(node), "description": node.description,
            "checked": node.getState().contains(pyatspi.STATE_CHECKED)}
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


def program_windows():
    """The program's windows on the screen, its pop-up menus among them."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", "kelvane"],
                           capture_output=True, text=True).stdout
    return set(found.split())


class Walk:
    def __init__(self, module, events, picture):
        self.module = module
        self.events = events
        self.picture = picture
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
            if isinstance(here, dict) and stop_name(here) == name:
                return here
            press("Tab")
        self.fault(f"Tab never reaches {name!r}")
        return None

    def heard_since(self, start, event, name):
        with open(self.events) as log:
            log.seek(start)
            for line in log:
                fields = line.rstrip("\n").split("\t")
                if fields[0] == event and fields[3] == name:
                    return True
        return False

    def choose_picture(self):
        """Answers the file dialog the keys opened; true once the picture shows."""
        time.sleep(1)
        subprocess.run(["xdotool", "type", "--delay", "20", self.picture], check=True)
        press("Return")
        for _ in range(50):
            if any(node.getRoleName() == "label" and node.name.startswith("Make: ") and node.description
                   for window in self.app if window is not None for _, node in showing(window)):
                break
            time.sleep(0.2)
        else:
            return False
        # The window manager hands the activation back to the main window
        # once the dialog has gone, which can take a moment on a busy machine;
        # then the focus is back in the window.
        for _ in range(25):
            if isinstance(self.stop(), dict):
                return True
            time.sleep(0.2)
        return False

    def run_steps(self):
        # What is heard counts from the last keys pressed, so that a step
        # without keys checks what the keys before it brought.
        heard_from = os.path.getsize(self.events)
        for target, keys, expect in STEPS[self.module]:
            if self.reach(target) is None:
                continue
            windows = program_windows()
            if keys:
                heard_from = os.path.getsize(self.events)
                press(*keys)
            if expect is None:
                continue
            field, wanted = expect
            if field == "menu":
                if not program_windows() - windows:
                    self.fault(f"{keys} on {target!r} opens no menu")
                press("Escape")
                continue
            if field == "picture":
                if not self.choose_picture():
                    self.fault(f"{keys} on {target!r} did not load {self.picture} and give the focus back")
                continue
            if field == "heard":
                event, name = wanted
                if not self.heard_since(heard_from, event, name):
                    self.fault(f"after {keys} on {target!r} a screen reader heard no {event} from {name!r}")
                continue
            here = self.stop()
            told = here.get(field) if isinstance(here, dict) else here
            if field == "text" and isinstance(told, str):
                ok = wanted in told
            elif field == "description" and isinstance(told, str):
                ok = told == wanted or told.startswith(wanted + ". ")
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
                names.append(stop_name(here))
        return names


def stop_name(here):
    """A stop by its name; a label that shows a value by its caption."""
    if here["role"] == "label":
        return here["name"].split(": ")[0]
    return here["name"]


def main(module, events, picture=None):
    walk = Walk(module, events, picture)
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
    sys.exit(main(*sys.argv[1:]))
