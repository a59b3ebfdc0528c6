# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# A desktop portal that only picks colours, for the test of the program's
# portal client: PickColor answers on the request object the caller named
# with the colour given on the command line, as r,g,b from 0 to 1.
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

PATH = "/org/freedesktop/portal/desktop"
color = tuple(float(c) for c in sys.argv[1].split(","))


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, response, results):
        pass


class Screenshot(dbus.service.Object):
    @dbus.service.method("org.freedesktop.portal.Screenshot", in_signature="sa{sv}",
                         out_signature="o", sender_keyword="sender")
    def PickColor(self, parent_window, options, sender=None):
        token = str(options.get("handle_token", "t"))
        path = f"{PATH}/request/{sender[1:].replace('.', '_')}/{token}"
        request = Request(self.connection, path)
        results = {"color": dbus.Struct(color, signature="ddd")}
        GLib.timeout_add(50, lambda: (request.Response(dbus.UInt32(0), results), False)[1])
        return dbus.ObjectPath(path)


DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
Screenshot(bus, PATH)
print("ready", flush=True)
GLib.MainLoop().run()
