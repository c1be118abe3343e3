#!/usr/bin/python3
"""Prints what a screen reader can reach of one application: every showing
object of the accessibility tree as one line of tab-separated fields, role,
name, description and (for text objects) the whole text with each line break
written as a backslash and n. Reads the AT-SPI bus of the session bus it runs
on; prints nothing while the application has not registered yet."""
import sys

import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"
TEXT = "org.a11y.atspi.Text"
STATE_SHOWING = 25


def main(app_name):
    session = dbus.SessionBus()
    address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(dbus_interface="org.a11y.Bus")
    bus = dbus.bus.BusConnection(address)

    def prop(obj, iface, name):
        return obj.Get(iface, name, dbus_interface="org.freedesktop.DBus.Properties")

    def showing(obj):
        words = obj.GetState(dbus_interface=ACCESSIBLE)
        return bool(words[STATE_SHOWING // 32] & (1 << (STATE_SHOWING % 32)))

    def walk(ref, depth):
        obj = bus.get_object(*ref)
        if depth > 0 and not showing(obj):
            return
        role = obj.GetRoleName(dbus_interface=ACCESSIBLE)
        fields = [role, prop(obj, ACCESSIBLE, "Name"), prop(obj, ACCESSIBLE, "Description")]
        if role == "text" and TEXT in obj.GetInterfaces(dbus_interface=ACCESSIBLE):
            fields.append(obj.GetText(0, -1, dbus_interface=TEXT).replace("\n", "\\n"))
        print("\t".join(str(f) for f in fields))
        for child in obj.GetChildren(dbus_interface=ACCESSIBLE):
            walk(child, depth + 1)

    root = bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    for ref in root.GetChildren(dbus_interface=ACCESSIBLE):
        if prop(bus.get_object(*ref), ACCESSIBLE, "Name") == app_name:
            walk(ref, 0)


if __name__ == "__main__":
    main(sys.argv[1])
