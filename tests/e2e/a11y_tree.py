#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader can reach of one application, read from the AT-SPI
bus of the session bus this runs on.

As a program: prints every showing object of the application as one line of
tab-separated fields, role, name, description and (for text objects) the
whole text with each line break written as a backslash and n; prints nothing
while the application has not registered yet."""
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
    main(sys.argv[1])
