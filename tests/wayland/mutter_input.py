#!/usr/bin/python3
# Pointer and keyboard input for a headless mutter: holds one RemoteDesktop session (mutter
# ends it when its client goes) and plays the commands read from stdin, one per line:
#   move DX DY | button CODE 1|0 | key KEYCODE 1|0 ; answers "ok" to each.
import sys

from gi.repository import Gio, GLib

BUS_NAME = "org.gnome.Mutter.RemoteDesktop"


def call(bus, path, interface, method, args=None, reply=None):
    return bus.call_sync(BUS_NAME, path, interface, method, args, reply, Gio.DBusCallFlags.NONE, 5000, None)


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    session = call(bus, "/org/gnome/Mutter/RemoteDesktop", BUS_NAME, "CreateSession", None,
                   GLib.VariantType.new("(o)")).unpack()[0]
    iface = BUS_NAME + ".Session"
    call(bus, session, iface, "Start")
    print("ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "move":
            call(bus, session, iface, "NotifyPointerMotionRelative",
                 GLib.Variant("(dd)", (float(words[1]), float(words[2]))))
        elif words[0] == "button":
            call(bus, session, iface, "NotifyPointerButton", GLib.Variant("(ib)", (int(words[1]), words[2] == "1")))
        elif words[0] == "key":
            call(bus, session, iface, "NotifyKeyboardKeycode", GLib.Variant("(ub)", (int(words[1]), words[2] == "1")))
        print("ok", flush=True)
    call(bus, session, iface, "Stop")


if __name__ == "__main__":
    main()
