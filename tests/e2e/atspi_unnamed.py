"""Prints every control of the running Kelvane that a screen reader would
announce without words, and exits 1 if there is one.

A combo box is announced by its current text, so it counts as named only
through a description or a labelled-by relation to a label with text."""
import sys

import pyatspi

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


def unnamed(node, path, found):
    role = node.getRoleName()
    showing = node.getState().contains(pyatspi.STATE_SHOWING)
    if not showing:
        return
    here = f"{path}/{role}"
    if role in CHECKED_ROLES:
        if role == "combo box":
            if not (node.description.strip() or labelled_by_text(node)):
                found.append(f"{here} (announced only as {node.name!r})")
        elif not node.name.strip():
            found.append(here)
    if role == "combo box":
        return  # its items are the list's entries, named by their text
    for child in node:
        if child is not None:
            unnamed(child, here, found)


def main():
    title = sys.argv[1]
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or app.name != "Kelvane":
            continue
        for window in app:
            if window is not None and window.name == title:
                found = []
                unnamed(window, title, found)
                for line in found:
                    print("unnamed:", line)
                return 1 if found else 0
    print(f"no window {title!r} in the accessibility tree")
    return 2


sys.exit(main())
