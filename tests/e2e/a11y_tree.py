#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader can reach of one application, read from the AT-SPI
bus of the session bus this runs on.

As a program: prints every showing object of the application as one line of
tab-separated fields, role, name, description and (for text objects) the
whole text with each line break written as a backslash and n; prints nothing
while the application has not registered yet.

With "--at ROLE NAME" after the application's name: prints the screen
coordinates "x y" of the middle of the first showing object of that role and
name, for a pointer to aim at; nothing if there is none."""
import sys

import pyatspi


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def showing(node, path=""):
    """Yields (path, node) for node and every showing object below it."""
    here = f"{path}/{node.getRoleName()}"
    yield here, node
    for child in node:
        if child is not None and child.getState().contains(pyatspi.STATE_SHOWING):
            yield from showing(child, here)


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def print_centre(app_name, role, name):
    app = application(app_name)
    for _, node in showing(app) if app is not None else []:
        if node.getRoleName() == role and node.name == name:
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print(box.x + box.width // 2, box.y + box.height // 2)
            return


def main(app_name):
    app = application(app_name)
    if app is None:
        return
    for _, node in showing(app):
        fields = [node.getRoleName(), node.name, node.description]
        if node.getRoleName() == "text":
            text = text_of(node)
            if text is not None:
                fields.append(text.replace("\n", "\\n"))
        print("\t".join(fields))


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[2] == "--at":
        print_centre(sys.argv[1], sys.argv[3], sys.argv[4])
    else:
        main(sys.argv[1])
