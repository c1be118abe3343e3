#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints every control of one Kelvane window that a screen reader would
announce without words, and exits 1 if there is one.

A combo box is announced by its current text, so it counts as named only
through a description or a labelled-by relation to a label with text."""
import sys

import pyatspi

from a11y_tree import application, showing

CHECKED_ROLES = {
    "text", "password text", "combo box", "push button", "toggle button", "check box",
    "radio button", "slider", "spin button", "list", "list box", "table", "tree table",
    "page tab", "date editor", "image",
}


def labelled_by_text(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() != pyatspi.RELATION_LABELLED_BY:
            continue
        for i in range(relation.getNTargets()):
            target = relation.getTarget(i)
            if target is not None and target.name.strip():
                return True
    return False


def unnamed(window):
    found = []
    for path, node in showing(window):
        role = node.getRoleName()
        if role not in CHECKED_ROLES or "/combo box/" in path:
            continue  # a combo box's items are named by their own text
        if role == "combo box":
            if not (node.description.strip() or labelled_by_text(node)):
                found.append(f"{path} (announced only as {node.name!r})")
        elif not node.name.strip():
            found.append(path)
    return found


def main(title):
    app = application("Kelvane")
    for window in app or []:
        if window is not None and window.name == title:
            found = unnamed(window)
            for line in found:
                print("unnamed:", line)
            return 1 if found else 0
    print(f"no window {title!r} in the accessibility tree")
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
