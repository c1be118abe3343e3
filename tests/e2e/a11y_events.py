#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Listens on the AT-SPI bus of the session bus this runs on, as a screen
reader does, and writes every event that tells of a change to an object of
the given application: one line of tab-separated fields, the event's type
("object:state-changed:checked"), its first detail, the source's role and
name. Runs until it is killed.

usage: a11y_events.py APPLICATION LOG"""
import sys

import pyatspi

EVENTS = ("object:state-changed", "object:property-change", "object:value-changed")


def main(app_name, log_name):
    log = open(log_name, "a", buffering=1)

    def heard(event):
        try:
            source = event.source
            if source.getApplication().name != app_name:
                return
            log.write(f"{event.type}\t{event.detail1}\t{source.getRoleName()}\t{source.name}\n")
        except Exception:  # an object gone before it was asked is no change to tell
            pass

    pyatspi.Registry.registerEventListener(heard, *EVENTS)
    pyatspi.Registry.start()


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
