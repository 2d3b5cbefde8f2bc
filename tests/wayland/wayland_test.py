#!/usr/bin/python3
# The real `tarvik` as a native Wayland client of KDE's compositor (kwin_wayland nested in Xvfb)
# or GNOME's (headless mutter): a title-area drag moves the window, button 2's list opens next
# to its box, Escape hides the window and a second start brings it back, and Qt prints nothing
# besides the program's debug log.
# Usage: wayland_test.py kwin|mutter TARVIK_BINARY
# The window's place is the compositor's secret on Wayland; the test learns it from the
# program's debug log, which gives each press in window coordinates.
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SCREEN = (1280, 900)
# Window coordinates (ui/SkinLayout.h): the empty title strip, button 2's box (kButtonBox(1))
# and the item "Key Off" of the list that hangs below it (16 pixels an item), Apply.
TITLE_STRIP = (400, 10)
BUTTON2_BOX = (357, 232)
KEY_OFF_ITEM = (357, 244 + 16 * 15 + 8)
APPLY = (718, 633)
DRAG = (120, 80)
# Where the test looks for the window: the screen's middle first; both compositors place an
# 890x660 window on a 1280x900 screen so that it covers that point.
PROBES = [(640, 450), (500, 400), (700, 300)]
LEFT, RIGHT = 1, 2  # Qt's numbers for the buttons, as the debug log gives them
# Marks where each of Qt's messages starts, with its type and category: a debug entry may span lines.
MESSAGE_MARK = "\n@@ "
MESSAGE_PATTERN = MESSAGE_MARK + "%{type} %{category}: %{message}"


class Failure(Exception):
    pass


def wait_until(done, limit=10.0, step=0.05):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        value = done()
        if value:
            return value
        time.sleep(step)
    return done()


def stop(process):
    if process and process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Session:
    """A private session bus, the compositor and its input, and the program under test."""

    def __init__(self, compositor, tarvik):
        self.compositor = compositor
        self.tarvik = tarvik
        self.root = tempfile.mkdtemp(prefix="tarvik-wayland-")
        self.processes = []
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.folder("home"),
            "XDG_RUNTIME_DIR": self.folder("run"),
            "XDG_CONFIG_HOME": self.folder("config"),
            "XDG_CACHE_HOME": self.folder("cache"),
            "LANG": "C.UTF-8",
        }
        os.chmod(self.env["XDG_RUNTIME_DIR"], 0o700)
        self.data = self.folder("data")
        self.log_file = os.path.join(self.root, "tarvik.log")
        self.pointer = (0, 0)

    def folder(self, name):
        path = os.path.join(self.root, name)
        os.makedirs(path, exist_ok=True)
        return path

    def spawn(self, args, env, **kwargs):
        process = subprocess.Popen(args, env=env, **kwargs)
        self.processes.append(process)
        return process

    def close(self):
        for process in reversed(self.processes):
            stop(process)
        shutil.rmtree(self.root, ignore_errors=True)

    # --- the compositor and its input
    def start_bus(self):
        bus = self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"], self.env,
                         stdout=subprocess.PIPE, text=True)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        if not self.env["DBUS_SESSION_BUS_ADDRESS"]:
            raise Failure("dbus-daemon did not start")

    def start(self):
        self.start_bus()
        log = open(os.path.join(self.root, "compositor.log"), "w")
        if self.compositor == "kwin":
            self.start_kwin(log)
        else:
            self.start_mutter(log)
        self.env["WAYLAND_DISPLAY"] = "wl-tarvik"
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "wl-tarvik")
        if not wait_until(lambda: os.path.exists(socket), 20):
            raise Failure(self.compositor + " did not start:\n" + self.read(log.name))
        if self.compositor == "mutter":
            self.start_mutter_input()

    def start_kwin(self, log):
        read_end, write_end = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1300x920x24", "-nolisten", "tcp"],
                   self.env, pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            self.x_display = ":" + pipe.readline().strip()
        # The installed binary carries a file capability a container refuses to exec; a plain
        # copy runs. Its name must stay kwin_wayland: KWin's own Qt platform plugin checks it.
        kwin = os.path.join(self.folder("bin"), "kwin_wayland")
        shutil.copy("/usr/bin/kwin_wayland", kwin)
        env = dict(self.env, DISPLAY=self.x_display, KWIN_WAYLAND_NO_PERMISSION_CHECKS="1")
        self.spawn([kwin, "--x11-display", self.x_display, "--socket", "wl-tarvik", "--width", str(SCREEN[0]),
                    "--height", str(SCREEN[1])], env, stdout=log, stderr=log)

    def start_mutter(self, log):
        self.spawn(["mutter", "--headless", "--wayland", "--no-x11", "--virtual-monitor", "%dx%d" % SCREEN,
                    "--wayland-display", "wl-tarvik"], self.env, stdout=log, stderr=log)

    def start_mutter_input(self):
        helper = os.path.join(os.path.dirname(os.path.abspath(__file__)), "mutter_input.py")
        wait_until(lambda: self.bus_has("org.gnome.Mutter.RemoteDesktop"), 20)
        self.input = self.spawn(["/usr/bin/python3", helper], self.env, stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, text=True)
        if self.input.stdout.readline().strip() != "ready":
            raise Failure("mutter's remote desktop session did not start")
        time.sleep(0.15)  # the first event after a new input device is lost while clients bind it
        self.mutter("move 0 0")
        self.mutter("move -5000 -5000")  # into the corner: from here on the pointer's place is known
        # The first button and key events of the new devices may be lost: spend them harmlessly,
        # a right click on the bare desktop and a Shift.
        self.click(0, 0, RIGHT)
        self.mutter("key 42 1")
        self.mutter("key 42 0")

    def bus_has(self, name):
        names = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"], env=self.env,
                               capture_output=True, text=True).stdout
        return '"%s"' % name in names

    def mutter(self, command):
        self.input.stdin.write(command + "\n")
        self.input.stdin.flush()
        if self.input.stdout.readline().strip() != "ok":
            raise Failure("mutter input failed at: " + command)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=dict(self.env, DISPLAY=self.x_display), check=True)

    def move(self, x, y):
        if self.compositor == "kwin":
            self.xdotool("mousemove", "--sync", str(x), str(y))
        else:
            self.mutter("move %d %d" % (x - self.pointer[0], y - self.pointer[1]))
        self.pointer = (x, y)
        time.sleep(0.05)

    def button(self, qt_button, down):
        if self.compositor == "kwin":
            self.xdotool("mousedown" if down else "mouseup", "1" if qt_button == LEFT else "3")
        else:
            self.mutter("button %d %d" % (272 if qt_button == LEFT else 273, 1 if down else 0))
        time.sleep(0.05)

    def click(self, x, y, qt_button=LEFT):
        self.move(x, y)
        self.button(qt_button, True)
        self.button(qt_button, False)

    def escape(self):
        if self.compositor == "kwin":
            self.xdotool("key", "Escape")
        else:
            self.mutter("key 1 1")  # evdev KEY_ESC
            self.mutter("key 1 0")

    # --- the program
    def program_env(self, token=None):
        env = dict(self.env, QT_QPA_PLATFORM="wayland", QT_MESSAGE_PATTERN=MESSAGE_PATTERN)
        if token:
            env["XDG_ACTIVATION_TOKEN"] = token
        return env

    def start_program(self):
        with open(self.log_file, "w") as log:
            self.program = self.spawn([self.tarvik, "--simulate", "--debug", "--data-dir", self.data],
                                      self.program_env(), stderr=log)
        if not wait_until(lambda: "balloon code=14" in self.log(), 20):
            raise Failure("the program did not start:\n" + self.log())

    def second_start(self, token):
        second = subprocess.run([self.tarvik, "--simulate", "--data-dir", self.data], env=self.program_env(token),
                                capture_output=True, text=True, timeout=20)
        return second.returncode

    def log(self):
        return self.read(self.log_file)

    @staticmethod
    def read(path):
        with open(path, errors="replace") as f:
            return f.read()

    def presses(self):
        return [(int(b), int(x), int(y)) for b, x, y in re.findall(r"press of button (\d+) at (-?\d+),(-?\d+)",
                                                                 self.log())]

    def press_reaching_window(self, x, y, limit=2.0):
        """Right-clicks the screen point; the window point it reached, or None."""
        before = len(self.presses())
        self.click(x, y, RIGHT)
        if not wait_until(lambda: len(self.presses()) > before, limit):
            return None
        _, wx, wy = self.presses()[before]
        return wx, wy

    def window_origin(self, limit=10.0):
        """Where the window's top-left corner is on the screen, or None when it is not shown.
        Two presses a little apart must agree: a press that came late would mislead."""
        end = time.monotonic() + limit
        while True:
            for probe in PROBES:
                origins = set()
                for dx, dy in ((0, 0), (37, 23)):
                    point = (probe[0] + dx, probe[1] + dy)
                    reached = self.press_reaching_window(*point, limit=1.0)
                    origins.add((point[0] - reached[0], point[1] - reached[1]) if reached else None)
                if len(origins) == 1 and None not in origins:
                    return origins.pop()
            if time.monotonic() >= end:
                return None

    def at(self, origin, point):
        return origin[0] + point[0], origin[1] + point[1]

    def caption(self, key):
        path = os.path.join(self.data, "str.ini")
        if not os.path.exists(path):
            return None
        section = None
        for line in self.read(path).splitlines():
            line = line.strip()
            if line.startswith("["):
                section = line
            elif section == "[Setting-EN]" and line.startswith(key + "="):
                return line[len(key) + 1:]
        return None


def check_drag(s):
    origin = s.window_origin()
    if not origin:
        raise Failure("no press reached the window:\n" + s.log())
    start = s.at(origin, TITLE_STRIP)
    s.move(*start)
    s.button(LEFT, True)
    for step in range(1, 11):
        s.move(start[0] + DRAG[0] * step // 10, start[1] + DRAG[1] * step // 10)
        time.sleep(0.05)
    s.button(LEFT, False)
    time.sleep(0.3)
    moved = s.window_origin()
    expected = (origin[0] + DRAG[0], origin[1] + DRAG[1])
    if moved != expected:
        raise Failure("dragged the title from %s by %s: the window is at %s" % (origin, DRAG, moved))
    return moved


def check_list(s, origin):
    s.click(*s.at(origin, BUTTON2_BOX))
    time.sleep(1.0)  # the list opens inside the window: give a busy machine time to draw it
    s.click(*s.at(origin, KEY_OFF_ITEM))
    time.sleep(0.3)
    s.click(*s.at(origin, APPLY))
    if not wait_until(lambda: s.caption("Item2") == "Key Off", 10):
        raise Failure("the item below button 2's box was not \"Key Off\": Item2=%s" % s.caption("Item2"))


def check_hide_and_second_start(s, origin):
    s.escape()
    if not wait_until(lambda: "window hidden" in s.log(), 5):
        raise Failure("Escape did not reach the window:\n" + s.log())
    time.sleep(0.5)
    if s.press_reaching_window(*s.at(origin, (400, 300)), limit=1.0):
        raise Failure("the hidden window still takes presses")
    code = s.second_start("tarvik-test-token")
    if code != 0:
        raise Failure("the second start ended with %d" % code)
    if not wait_until(lambda: "second start, with an activation token" in s.log(), 5):
        raise Failure("the running copy did not get the call with its token:\n" + s.log())
    if not s.window_origin():
        raise Failure("after a second start the window is not back:\n" + s.log())


def check_quiet(s):
    # Every entry on standard error is the debug log's: Qt has nothing to warn about.
    entries = s.log().split(MESSAGE_MARK)
    stray = [entry for entry in entries[1:] if not entry.startswith("debug tarvik: ")]
    if entries[0].strip() or stray:
        raise Failure("warnings besides the debug log:\n" + entries[0] + "\n".join(stray))


def main():
    compositor, tarvik = sys.argv[1], sys.argv[2]
    session = Session(compositor, tarvik)
    checks = []
    try:
        session.start()
        session.start_program()
        for name, run in (("drag", lambda: checks.append(check_drag(session))),
                          ("list", lambda: check_list(session, checks[-1])),
                          ("hide and second start", lambda: check_hide_and_second_start(session, checks[-1])),
                          ("quiet", lambda: check_quiet(session))):
            started = time.monotonic()
            run()
            print("%s: %s passed (%.1f s)" % (compositor, name, time.monotonic() - started), flush=True)
    except (Failure, subprocess.SubprocessError, OSError) as failure:
        print("%s: FAILED: %s" % (compositor, failure), flush=True)
        return 1
    finally:
        session.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
