"""Sends no-reply Activate calls of about a kilobyte each to the clock's name
on the session bus, as fast as the bus takes them; with --answered, one
more that waits for its answer, which comes after the others were taken in.

Usage: busflood.py COUNT [--answered]
"""

import sys

import dbus
import dbus.lowlevel


def main():
    count = int(sys.argv[1])
    bus = dbus.SessionBus()
    padding = dbus.String("x" * 1000)
    for _ in range(count):
        call = dbus.lowlevel.MethodCallMessage("example.planeten.velmora", "/example/planeten/velmora",
                                               "org.freedesktop.Application", "Activate")
        call.append(dbus.Dictionary({"padding": padding}, signature="sv"))
        call.set_no_reply(True)
        bus.send_message(call)
    bus.flush()
    if "--answered" in sys.argv[2:]:
        clock = bus.get_object("example.planeten.velmora", "/example/planeten/velmora", introspect=False)
        clock.Activate(dbus.Dictionary({}, signature="sv"), dbus_interface="org.freedesktop.Application",
                       timeout=20)


if __name__ == "__main__":
    main()
