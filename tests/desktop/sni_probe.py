#!/usr/bin/python3
"""A fake StatusNotifierWatcher and a panel's requests to the tray item, for the desktop tests.

  sni_probe.py watch FILE          owns org.kde.StatusNotifierWatcher on the session bus, with a host
                                   registered; makes FILE once the name is owned, and writes each
                                   item's bus name to it as it registers
  sni_probe.py props NAME          the item's properties, one "name<TAB>value" a line
  sni_probe.py call NAME METHOD X Y  Activate, SecondaryActivate or ContextMenu at X, Y
  sni_probe.py menu NAME           the item's menu (com.canonical.dbusmenu): one line an item,
                                   type<TAB>label<TAB>toggle-type<TAB>toggle-state<TAB>enabled
  sni_probe.py click NAME LABEL    the "clicked" event on the item with that label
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
  </interface>
</node>
"""
ITEM = "org.kde.StatusNotifierItem"
ITEM_PATH = "/StatusNotifierItem"


def watch(out_file):
    items = []
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def on_call(connection, sender, path, interface, method, params, invocation):
        if method == "RegisterStatusNotifierItem":
            service = params.unpack()[0]
            name = sender if service.startswith("/") else service
            items.append(name)
            with open(out_file, "a") as f:
                f.write(name + "\n")
            connection.emit_signal(None, path, interface, "StatusNotifierItemRegistered",
                                   GLib.Variant("(s)", (name,)))
        invocation.return_value(None)

    def on_get(connection, sender, path, interface, prop):
        return {"RegisteredStatusNotifierItems": GLib.Variant("as", items),
                "IsStatusNotifierHostRegistered": GLib.Variant("b", True),
                "ProtocolVersion": GLib.Variant("i", 0)}[prop]

    info = Gio.DBusNodeInfo.new_for_xml(WATCHER_XML).interfaces[0]
    bus.register_object("/StatusNotifierWatcher", info, on_call, on_get, None)
    # The file appears once the name is ours: a program started after that finds the panel.
    Gio.bus_own_name_on_connection(bus, "org.kde.StatusNotifierWatcher", Gio.BusNameOwnerFlags.NONE,
                                   lambda *_: open(out_file, "a").close(), None)
    GLib.MainLoop().run()


def proxy(name, path, interface):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    return Gio.DBusProxy.new_sync(bus, Gio.DBusProxyFlags.DO_NOT_LOAD_PROPERTIES, None, name, path, interface, None)


def get_property(name, path, interface, prop):
    props = proxy(name, path, "org.freedesktop.DBus.Properties")
    return props.call_sync("Get", GLib.Variant("(ss)", (interface, prop)), 0, 5000, None).unpack()[0]


def props(name):
    for prop in ("Id", "Title", "Status", "Category", "ItemIsMenu", "Menu", "IconName", "ToolTip"):
        value = get_property(name, ITEM_PATH, ITEM, prop)
        if prop == "ToolTip":
            value = value[2]
        print("%s\t%s" % (prop, value))
    pixmaps = get_property(name, ITEM_PATH, ITEM, "IconPixmap")
    print("IconPixmap\t%s" % " ".join("%dx%d:%d" % (w, h, len(data)) for w, h, data in pixmaps))


def menu_items(name):
    path = get_property(name, ITEM_PATH, ITEM, "Menu")
    menu = proxy(name, path, "com.canonical.dbusmenu")
    revision, layout = menu.call_sync("GetLayout", GLib.Variant("(iias)", (0, -1, [])), 0, 5000, None).unpack()
    return menu, layout[2]


def print_menu(name):
    _, children = menu_items(name)
    for child_id, properties, _ in children:
        print("\t".join([properties.get("type", "standard"), properties.get("label", ""),
                         properties.get("toggle-type", ""), str(properties.get("toggle-state", "")),
                         str(properties.get("enabled", True)).lower()]))


def click(name, label):
    menu, children = menu_items(name)
    for child_id, properties, _ in children:
        if properties.get("label") == label:
            menu.call_sync("Event", GLib.Variant("(isvu)", (child_id, "clicked", GLib.Variant("i", 0), 0)),
                           0, 5000, None)
            return
    sys.exit("sni_probe: no menu item labelled %r" % label)


def main(args):
    if args[0] == "watch":
        watch(args[1])
    elif args[0] == "props":
        props(args[1])
    elif args[0] == "call":
        proxy(args[1], ITEM_PATH, ITEM).call_sync(args[2], GLib.Variant("(ii)", (int(args[3]), int(args[4]))),
                                                  0, 5000, None)
    elif args[0] == "menu":
        print_menu(args[1])
    elif args[0] == "click":
        click(args[1], args[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
