"""A panel that shows programs' symbols over the session bus, as small as a
test needs: the StatusNotifierWatcher, which items register with, and one
host that says it shows them. It keeps the items' names and prints each as it
registers ("item SERVICE PATH"); the test reads the items itself.

Usage: statusnotifierpanel.py
"""

import sys

from gi.repository import Gio, GLib

WATCHER_XML = """
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>
"""
WATCHER = "org.kde.StatusNotifierWatcher"
PATH = "/StatusNotifierWatcher"


class Panel:
    def __init__(self, bus):
        self.bus = bus
        self.items = []
        self.hosts = []
        info = Gio.DBusNodeInfo.new_for_xml(WATCHER_XML).interfaces[0]
        bus.register_object(PATH, info, self.call, self.get, None)
        bus.signal_subscribe("org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged",
                             "/org/freedesktop/DBus", None, Gio.DBusSignalFlags.NONE, self.owner_changed)

    def emit(self, name, parameters=None):
        self.bus.emit_signal(None, PATH, WATCHER, name, parameters)

    def call(self, bus, sender, path, interface, method, parameters, invocation):
        (name,) = parameters.unpack()
        if method == "RegisterStatusNotifierItem":
            # An item names its service, or only its path (then the sender is the service).
            service, item_path = (sender, name) if name.startswith("/") else (name, "/StatusNotifierItem")
            entry = service + item_path
            if entry not in self.items:
                self.items.append(entry)
                print("item", service, item_path, flush=True)
                self.emit("StatusNotifierItemRegistered", GLib.Variant("(s)", (entry,)))
        else:
            self.hosts.append(name)
            self.emit("StatusNotifierHostRegistered")
        invocation.return_value(None)

    def get(self, bus, sender, path, interface, name):
        if name == "RegisteredStatusNotifierItems":
            return GLib.Variant("as", self.items)
        if name == "IsStatusNotifierHostRegistered":
            return GLib.Variant("b", bool(self.hosts))
        return GLib.Variant("i", 0)

    def owner_changed(self, bus, sender, path, interface, signal, parameters):
        name, _, new_owner = parameters.unpack()
        if new_owner:
            return
        for entry in [e for e in self.items if e.startswith(name + "/")]:
            self.items.remove(entry)
            self.emit("StatusNotifierItemUnregistered", GLib.Variant("(s)", (entry,)))


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    panel = Panel(bus)
    # The panel's host, on the same connection, is there with the watcher.
    panel.hosts.append(bus.get_unique_name())
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                          GLib.Variant("(su)", (WATCHER, 4)), GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, -1,
                          None)
    if reply.unpack()[0] != 1:
        sys.exit("statusnotifierpanel: the watcher's name is taken")
    print("ready", flush=True)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
