#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Keys and pointer for mutter's clients, native Wayland and Xwayland alike,
through mutter's remote desktop interface on the session bus (headless
mutter takes no other input, and Xwayland's own test input never reaches
mutter, so it cannot begin a move that mutter makes).

Runs for the whole flow: the seat offers a keyboard and a pointer only while
a session stands, and a client binds them when they come. Reads one command
a line from standard input and prints "done" when it has been sent:
       key COMBO...     e.g. key ctrl+F2 alt+v s
       click X Y BUTTON  (1 left, 3 right)
       drag X Y DX DY    (left button held from X,Y by DX,DY)
Coordinates are the screen's. Without a screen-cast stream the pointer moves
only by steps, so it is first pushed into the top left corner."""
import sys
import time

from gi.repository import Gio, GLib

KEYSYMS = {"ctrl": 0xffe3, "shift": 0xffe1, "alt": 0xffe9, "super": 0xffeb, "Tab": 0xff09, "Return": 0xff0d,
           "Escape": 0xff1b, "Up": 0xff52, "Down": 0xff54, "Left": 0xff51, "Right": 0xff53,
           "space": 0x20}
BUTTONS = {"1": 0x110, "2": 0x112, "3": 0x111}  # evdev BTN_LEFT, BTN_MIDDLE, BTN_RIGHT
SERVICE = "org.gnome.Mutter.RemoteDesktop"
SESSION = SERVICE + ".Session"


def keysym(name):
    if name in KEYSYMS:
        return KEYSYMS[name]
    if len(name) > 1 and name[0] == "F" and name[1:].isdigit():
        return 0xffbe + int(name[1:]) - 1
    if len(name) == 1:
        return ord(name)
    raise SystemExit("mutter_input.py: unknown key " + name)


class Session:
    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        self.path = self.call("/org/gnome/Mutter/RemoteDesktop", SERVICE, "CreateSession",
                              None, "(o)")[0]
        self.call(self.path, SESSION, "Start")

    def call(self, path, interface, method, args=None, reply=None):
        result = self.bus.call_sync(SERVICE, path, interface, method, args,
                                    GLib.VariantType(reply) if reply else None,
                                    Gio.DBusCallFlags.NONE, -1, None)
        return result.unpack() if result else None

    def session(self, method, signature, *args):
        self.call(self.path, SESSION, method, GLib.Variant(signature, args))

    def key(self, combo):
        syms = [keysym(part) for part in combo.split("+")]
        for sym in syms:
            self.session("NotifyKeyboardKeysym", "(ub)", sym, True)
        for sym in reversed(syms):
            self.session("NotifyKeyboardKeysym", "(ub)", sym, False)
        time.sleep(0.15)

    def move_by(self, dx, dy):
        self.session("NotifyPointerMotionRelative", "(dd)", float(dx), float(dy))
        time.sleep(0.05)

    def point_at(self, x, y):
        self.move_by(-10000, -10000)
        self.move_by(x, y)

    def button(self, name, pressed):
        self.session("NotifyPointerButton", "(ib)", BUTTONS[name], pressed)
        time.sleep(0.1)

    def stop(self):
        self.call(self.path, SESSION, "Stop")


def run(session, command, args):
    if command == "key":
        for combo in args:
            session.key(combo)
    elif command == "click":
        session.point_at(int(args[0]), int(args[1]))
        session.button(args[2], True)
        session.button(args[2], False)
    elif command == "drag":
        session.point_at(int(args[0]), int(args[1]))
        session.button("1", True)
        time.sleep(0.3)
        for _ in range(5):
            session.move_by(int(args[2]) / 5, int(args[3]) / 5)
        time.sleep(0.3)
        session.button("1", False)
    else:
        raise SystemExit("mutter_input.py: unknown command " + command)


def main():
    session = Session()
    # The first event of each kind makes the device the seat then offers.
    session.key("shift")
    session.move_by(0, 0)
    print("ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        if words:
            run(session, words[0], words[1:])
            time.sleep(0.2)
        print("done", flush=True)
    session.stop()


if __name__ == "__main__":
    main()
