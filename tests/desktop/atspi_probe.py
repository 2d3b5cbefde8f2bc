#!/usr/bin/python3
"""Reads the running tarvik through AT-SPI for the desktop tests; keys go through xdotool.

  atspi_probe.py dump             one line per object of the focused application's windows:
                                  depth, role, name, actions (comma-separated), states, value
  atspi_probe.py walk N           presses Tab N times; after each, the focused object's role and name
  atspi_probe.py tabto ROLE NAME  presses Tab until that object has the focus (at most 80 times)
  atspi_probe.py focused          the focused object's role and name
  atspi_probe.py type KEY...      presses the keys at typing speed (one xdotool run), then says what has the focus
  atspi_probe.py act ROLE NAME ACTION   does the named action of that object
  atspi_probe.py extents ROLE NAME      that object's rectangle on the screen: x y width height
  atspi_probe.py window           the active window's role and name
"""
import subprocess
import sys
import time

import pyatspi


def application():
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name in ("tarvik", "Tarvik"):
                return app
        time.sleep(0.1)
    sys.exit("atspi_probe: no application named tarvik on the accessibility bus")


def actions(obj):
    try:
        act = obj.queryAction()
    except NotImplementedError:
        return []
    return [act.getName(i) for i in range(act.nActions)]


def states(obj):
    s = obj.getState()
    names = {pyatspi.STATE_FOCUSED: "focused", pyatspi.STATE_CHECKED: "checked",
             pyatspi.STATE_SELECTED: "selected", pyatspi.STATE_EXPANDED: "expanded",
             pyatspi.STATE_FOCUSABLE: "focusable", pyatspi.STATE_ENABLED: "enabled"}
    return [n for k, n in names.items() if s.contains(k)]


def value(obj):
    """What a control is set to: a slider's number, or the text a box shows in its text child."""
    try:
        return str(int(obj.queryValue().currentValue))
    except NotImplementedError:
        pass
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None and child.getRoleName() == "text":
            text = child.queryText()
            return text.getText(0, text.characterCount)
    return ""


def walk(obj, depth=0):
    yield depth, obj
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def focused():
    obj = focused_object()
    if obj is not None and obj.getRoleName() == "list":
        # A list has the focus; the entry the keyboard is on is its selected item.
        for i in range(obj.childCount):
            item = obj.getChildAtIndex(i)
            if item is not None and item.getState().contains(pyatspi.STATE_SELECTED):
                return item
    return obj


def active_window():
    app = application()
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.getState().contains(pyatspi.STATE_ACTIVE):
            return window
    return app


def focused_object():
    for _, obj in walk(active_window()):
        if obj.getState().contains(pyatspi.STATE_FOCUSED) and obj.getRoleName() not in ("frame", "window", "dialog", "filler"):
            return obj
    for _, obj in walk(application()):
        if obj.getState().contains(pyatspi.STATE_FOCUSED):
            return obj
    return None


def describe(obj):
    return "none\t" if obj is None else f"{obj.getRoleName()}\t{obj.name}"


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
    time.sleep(0.15)


def find(role, name):
    for _, obj in walk(application()):
        if obj.getRoleName() == role and obj.name == name:
            return obj
    sys.exit(f"atspi_probe: no {role} named {name!r}")


def main(argv):
    command = argv[1] if len(argv) > 1 else "dump"
    if command == "dump":
        for depth, obj in walk(application()):
            print(f"{depth}\t{obj.getRoleName()}\t{obj.name}\t{','.join(actions(obj))}\t{','.join(states(obj))}"
                  f"\t{value(obj)}")
    elif command == "walk":
        for _ in range(int(argv[2])):
            key("Tab")
            print(describe(focused()))
    elif command == "tabto":
        for _ in range(80):
            obj = focused()
            if obj is not None and obj.getRoleName() == argv[2] and obj.name == argv[3]:
                print(describe(obj))
                return
            key("Tab")
        sys.exit(f"atspi_probe: Tab never reached {argv[2]} {argv[3]!r}")
    elif command == "type":
        subprocess.run(["xdotool", "key", "--clearmodifiers", *argv[2:]], check=True)
        time.sleep(0.3)
        print(describe(focused()))
    elif command == "focused":
        print(describe(focused()))
    elif command == "extents":
        ext = find(argv[2], argv[3]).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(f"{ext.x} {ext.y} {ext.width} {ext.height}")
    elif command == "window":
        window = active_window()
        print(describe(window))
    elif command == "act":
        obj = find(argv[2], argv[3])
        act = obj.queryAction()
        for i in range(act.nActions):
            if act.getName(i) == argv[4]:
                act.doAction(i)
                return
        sys.exit(f"atspi_probe: {argv[3]!r} has no action {argv[4]!r} (has {actions(obj)})")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
