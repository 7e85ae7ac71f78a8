"""Owns a name on the session bus and answers every call made to it with an
error whose text a terminal would act on, in the words libdbus uses.

Usage: hostileservice.py NAME
"""

import sys

import dbus
import dbus.lowlevel
import dbus.mainloop.glib
from gi.repository import GLib

ERROR_NAME = "org.example.Error.Kaputt"
# Clears the screen and sets the terminal's title, then reads like libdbus.
ERROR_TEXT = "\x1b]0;pwned\x07\x1b[2JDid not receive a reply. Possible causes include: \x1b[31mred"


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()

    def answer(connection, message):
        if message.get_type() != dbus.lowlevel.MESSAGE_TYPE_METHOD_CALL:
            return dbus.lowlevel.HANDLER_RESULT_NOT_YET_HANDLED
        if message.get_interface() == "org.freedesktop.DBus.Peer":
            return dbus.lowlevel.HANDLER_RESULT_NOT_YET_HANDLED
        if not message.get_no_reply():
            connection.send_message(dbus.lowlevel.ErrorMessage(message, ERROR_NAME, ERROR_TEXT))
        return dbus.lowlevel.HANDLER_RESULT_HANDLED

    bus.add_message_filter(answer)
    reply = bus.request_name(sys.argv[1], dbus.bus.NAME_FLAG_DO_NOT_QUEUE)
    if reply != dbus.bus.REQUEST_NAME_REPLY_PRIMARY_OWNER:
        sys.exit("hostileservice: name taken")
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
