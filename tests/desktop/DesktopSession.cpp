// Xvfb, a minimal window manager on it, the program under test and xdotool for input.
#include "desktop/DesktopSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace tarvik::desktop {
namespace {

namespace fs = std::filesystem;

// ICCCM values of the WM_STATE property and of the WM_CHANGE_STATE request: 1 is normal, 3 is
// iconic.
constexpr long kIconicState = 3;
constexpr long kNormalState = 1;

// Each session gets a folder of its own, named by process id and a counter, so two sessions in one
// test process never share files; whatever an earlier process with the same id left there is
// removed first.
fs::path makeRoot() {
    static int counter = 0;
    fs::path dir =
        fs::temp_directory_path() / ("tarvik-desktop-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Exit code of a child, or 128 plus the signal that ended it (SIGKILL, 9, gives 137); nullopt when
// there is no pid, when the child still runs under WNOHANG, or when it was already reaped, since a
// pid can be waited for only once.
std::optional<int> reap(pid_t pid, bool wait) {
    if (pid <= 0) return std::nullopt;
    int status = 0;
    if (::waitpid(pid, &status, wait ? 0 : WNOHANG) != pid) return std::nullopt;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Asks politely first and polls for the exit 100 times at 20 ms, about two seconds, before killing
// and waiting without a limit; a pid of 0 or below, never started or already reaped, is left
// alone.
void stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (reap(pid, false)) return;
        std::this_thread::sleep_for(20ms);
    }
    ::kill(pid, SIGKILL);
    reap(pid, true);
}

// Runs a program to its end with the environment given; its exit code.
int runToEnd(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    // The child's stdout goes to /dev/null while stderr stays the test's; an exec that fails exits
    // with 127, which the caller sees as that exit code, and a failed wait gives -1.
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDOUT_FILENO);
        // putenv keeps the pointer rather than a copy, which holds here because the child's copy
        // of `env` lives until exec replaces the process.
        for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return reap(pid, true).value_or(-1);
}

}  // namespace

// Redirects the root window's substructure, so the program's map and iconify requests come
// here: maps what asks to be mapped (and gives it the focus), unmaps what asks to be iconified
// and keeps WM_STATE as the program's toolkit expects from a real window manager. With
// `places`, it also places windows mapped anew and moves them on the toolkit's request.
struct DesktopSession::WindowManager {
    // A connection of its own to the server; null when it could not be opened, and then pump does
    // nothing.
    Display* display = nullptr;
    Atom wmState = 0;
    Atom wmChangeState = 0;
    Atom moveResize = 0;
    bool places = false;
    // Windows iconified through WM_CHANGE_STATE and not yet mapped again: topWindows reports them
    // as iconic, and a map request for them skips placement so a restore keeps the position.
    std::set<Window> iconic;
    // The window a _NET_WM_MOVERESIZE drag moves, where it and the pointer started.
    Window dragged = 0;
    // Window position and pointer position at the press, both in root coordinates; the drag moves
    // the window by the pointer's offset from its start.
    int dragWindowX = 0, dragWindowY = 0, dragPointerX = 0, dragPointerY = 0;

    // `manage` false: only a connection that looks at the windows, as on an X server without
    // any window manager.
    WindowManager(const std::string& name, bool manage, bool placesWindows) : places(manage && placesWindows) {
        // A window may go between listing it and asking about it (a message box closing):
        // the default handler would end the test process for that.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        // When this fails the object still exists with a null display, which startServer checks
        // and turns into an error.
        display = XOpenDisplay(name.c_str());
        if (!display) return;
        wmState = XInternAtom(display, "WM_STATE", False);
        wmChangeState = XInternAtom(display, "WM_CHANGE_STATE", False);
        moveResize = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
        // Only one client can select substructure redirection on the root, so with a real window
        // manager this connection must not ask for it and only looks.
        if (manage)
            XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask | SubstructureNotifyMask);
        if (places) {
            // Toolkits ask the window manager to move a window only when it says it can.
            const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
            // Publishes exactly one supported hint, _NET_WM_MOVERESIZE, replacing whatever the
            // property held.
            XChangeProperty(display, DefaultRootWindow(display), supported, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&moveResize), 1);
        }
        XSync(display, False);
    }
    ~WindowManager() {
        if (display) XCloseDisplay(display);
    }

    // WM_STATE holds two 32-bit items, the state and an icon window, here None.
    void setState(Window w, long state) {
        const long data[2] = {state, None};
        XChangeProperty(display, w, wmState, wmState, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(data),
                        2);
    }

    // Requests of the redirecting client itself are not redirected, so this map goes straight
    // through; the sync makes sure the window is mapped before the focus is set, as focusing an
    // unmapped window fails.
    void show(Window w) {
        iconic.erase(w);
        setState(w, kNormalState);
        XMapRaised(display, w);
        XSync(display, False);
        XSetInputFocus(display, w, RevertToPointerRoot, CurrentTime);
    }

    // A window mapped from the withdrawn state goes where the placement policy puts it, unless
    // its size hints carry a position of its own (USPosition or PPosition).
    void place(Window w) {
        // Example: a 1280x1024 screen and an 800x600 window give the position (240, 212); windows
        // whose hints name a position keep it.
        XSizeHints hints{};
        long supplied = 0;
        if (XGetWMNormalHints(display, w, &hints, &supplied) && (hints.flags & (USPosition | PPosition))) return;
        XWindowAttributes attrs;
        if (!XGetWindowAttributes(display, w, &attrs)) return;
        const int screenWidth = DisplayWidth(display, DefaultScreen(display));
        const int screenHeight = DisplayHeight(display, DefaultScreen(display));
        XMoveWindow(display, w, (screenWidth - attrs.width) / 2, (screenHeight - attrs.height) / 2);
    }

    // In the request, items 0 and 1 are the pointer's root position and item 2 the direction;
    // anything but a move is ignored, and the root grab brings the motion and the release here
    // while the button is held.
    void startDrag(const XClientMessageEvent& request) {
        constexpr long kMove = 8;  // _NET_WM_MOVERESIZE_MOVE
        if (request.data.l[2] != kMove) return;
        XWindowAttributes attrs;
        if (!XGetWindowAttributes(display, request.window, &attrs)) return;
        dragged = request.window;
        dragWindowX = attrs.x;
        dragWindowY = attrs.y;
        dragPointerX = static_cast<int>(request.data.l[0]);
        dragPointerY = static_cast<int>(request.data.l[1]);
        XGrabPointer(display, DefaultRootWindow(display), False, PointerMotionMask | ButtonReleaseMask, GrabModeAsync,
                     GrabModeAsync, None, None, CurrentTime);
    }

    // Handles only what is already queued, never blocking, and flushes the requests the handling
    // made.
    void pump() {
        if (!display) return;
        while (XPending(display)) {
            XEvent ev;
            XNextEvent(display, &ev);
            handle(ev);
        }
        XFlush(display);
    }

    // Map requests are where the program's windows actually appear: nothing maps until this runs,
    // which is why every wait pumps.
    void handle(XEvent& ev) {
        switch (ev.type) {
        case MapRequest:
            if (places && !iconic.count(ev.xmaprequest.window)) place(ev.xmaprequest.window);
            show(ev.xmaprequest.window);
            break;
        // Example: window at (100, 50), press at (300, 200), pointer now at (350, 260): the window
        // goes to (150, 110).
        case MotionNotify:
            if (dragged)
                XMoveWindow(display, dragged, dragWindowX + ev.xmotion.x_root - dragPointerX,
                            dragWindowY + ev.xmotion.y_root - dragPointerY);
            break;
        case ButtonRelease:
            if (dragged) XUngrabPointer(display, CurrentTime);
            dragged = 0;
            break;
        // Passes the request through unchanged; the value mask makes only the fields the client
        // asked for take effect.
        case ConfigureRequest: {
            XWindowChanges changes{};
            const XConfigureRequestEvent& r = ev.xconfigurerequest;
            changes.x = r.x;
            changes.y = r.y;
            changes.width = r.width;
            changes.height = r.height;
            changes.border_width = r.border_width;
            changes.sibling = r.above;
            changes.stack_mode = r.detail;
            XConfigureWindow(display, r.window, static_cast<unsigned>(r.value_mask), &changes);
            break;
        }
        case ClientMessage:
            if (places && ev.xclient.message_type == moveResize) startDrag(ev.xclient);
            // Iconifying unmaps the window and records it, so a later map request shows it again
            // without placing it anew.
            if (ev.xclient.message_type == wmChangeState && ev.xclient.data.l[0] == kIconicState) {
                iconic.insert(ev.xclient.window);
                setState(ev.xclient.window, kIconicState);
                XUnmapWindow(display, ev.xclient.window);
            }
            break;
        default: break;
        }
    }
};

namespace {

// Whether `window` belongs to process `pid` (its _NET_WM_PID).
bool ownedBy(Display* d, Window window, pid_t pid) {
    // Xlib hands back 32-bit format items as longs, hence the read as unsigned long; a window that
    // vanished fails the request, which the silent error handler turns into "not ours".
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    bool ours = false;
    if (XGetWindowProperty(d, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &value) ==
            Success &&
        value) {
        ours = items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value)) == pid;
        XFree(value);
    }
    return ours;
}

// The window of process `pid` that is `top` or stands in it (a frame's client, two levels deep at
// most); 0: none.
Window clientIn(Display* d, Window top, pid_t pid, int depth = 2) {
    // Depth 2 reaches a client directly in a frame or one level further inside it; the first match
    // in stacking order wins.
    if (ownedBy(d, top, pid)) return top;
    if (depth == 0) return 0;
    Window rootWindow = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(d, top, &rootWindow, &parent, &children, &count))
        for (unsigned i = 0; i < count && !found; ++i) found = clientIn(d, children[i], pid, depth - 1);
    if (children) XFree(children);
    return found;
}

}  // namespace

// The data folder, the log and the runtime folder all live under the session's root, which the
// destructor removes.
DesktopSession::DesktopSession(SessionOptions options) : options_(std::move(options)) {
    root_ = makeRoot();
    data_ = root_ / "data";
    logFile_ = root_ / "tarvik.log";
    fs::create_directories(data_);
    fs::create_directories(root_ / "run");
    // The runtime folder gets owner-only access, 0700.
    fs::permissions(root_ / "run", fs::perms::owner_all, fs::perm_options::replace);  // as a runtime dir must be
    // Sets the program's interface language through the data folder's str.ini.
    if (!options_.language.empty()) std::ofstream(data_ / "str.ini") << "[Skins]\nLan=" << options_.language << "\n";
}

// The program goes first and the server last, so no client loses the server under it; a failure to
// remove the folder is ignored.
DesktopSession::~DesktopSession() {
    stop(program_);
    stop(windowManager_);
    wm_.reset();
    stop(server_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

// With -displayfd Xvfb picks a free display number itself and writes it, ended by a newline, to
// the given descriptor.
bool DesktopSession::startServer() {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return false;
    server_ = ::fork();
    if (server_ == 0) {
        ::close(pipeFds[0]);
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDERR_FILENO);
        ::dup2(devNull, STDOUT_FILENO);
        const std::string fd = std::to_string(pipeFds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", options_.screen.c_str(), "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The parent closed its write end, so if Xvfb dies before writing, the read sees end of file
    // and the number stays empty.
    std::string number;
    char c = 0;
    while (::read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(pipeFds[0]);
    if (number.empty()) {
        error_ = "Xvfb did not start (scripts/bootstrap installs it)";
        return false;
    }
    displayNumber_ = std::stoi(number);
    // The in-process manager redirects only when a manager is wanted and no external program is
    // named; otherwise it just looks at the windows.
    const bool ownManager = options_.windowManager && options_.windowManagerProgram.empty();
    wm_ = std::make_unique<WindowManager>(display(), ownManager, options_.placesWindows);
    if (!wm_->display) {
        error_ = "cannot connect to Xvfb on " + display();
        return false;
    }
    return true;
}

// Starts the real window manager and waits until it has taken the screen (it names itself on
// the root window).
bool DesktopSession::startWindowManager() {
    // The manager's output is discarded and it finds the server through DISPLAY.
    windowManager_ = ::fork();
    if (windowManager_ == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDERR_FILENO);
        ::dup2(devNull, STDOUT_FILENO);
        ::setenv("DISPLAY", display().c_str(), 1);
        ::execlp(options_.windowManagerProgram.c_str(), options_.windowManagerProgram.c_str(),
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    Display* d = wm_->display;
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    // Ready once the root's _NET_SUPPORTING_WM_CHECK holds exactly one window.
    const bool up = waitUntil([&] {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        const bool named = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                                              &items, &after, &value) == Success &&
                           value && items == 1;
        if (value) XFree(value);
        return named;
    });
    if (!up) error_ = options_.windowManagerProgram + " did not start (scripts/bootstrap installs it)";
    return up;
}

// Order matters: the server, then any external manager, then the xdotool check, and only then the
// program, which must find a desktop ready; xdotool failing to exec returns 127 and counts as
// missing.
bool DesktopSession::start() {
    if (!startServer()) return false;
    if (!options_.windowManagerProgram.empty() && !startWindowManager()) return false;
    if (runToEnd({"xdotool", "version"}, {"DISPLAY=" + display()}) != 0) {
        error_ = "xdotool is missing (scripts/bootstrap installs it)";
        return false;
    }
    program_ = spawnProgram(logFile_);
    return program_ > 0;
}

// The wrapper comes first, so a wrapper such as `sh -c '... exec "$@"' sh` receives the program
// and its arguments as its own; the data folder and --debug are always appended after the caller's
// arguments.
pid_t DesktopSession::spawnProgram(const fs::path& errFile) {
    std::vector<std::string> args = options_.wrapper;
    args.push_back(options_.program.empty() ? TARVIK_BINARY : options_.program);
    args.insert(args.end(), options_.args.begin(), options_.args.end());
    args.insert(args.end(), {"--data-dir", data_.string()});
    if (options_.debugLog) args.push_back("--debug");
    // Entries of options_.env are applied after these and override them.
    std::map<std::string, std::string> env{
        {"DISPLAY", display()},
        {"QT_QPA_PLATFORM", "xcb"},
        {"XDG_RUNTIME_DIR", (root_ / "run").string()},
        {"XDG_CONFIG_HOME", (root_ / "config").string()},
        // No session bus: no notification service and no tray host to be found there.
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (root_ / "no-bus").string()},
    };
    // In a sanitizer build the exit code must stay the program's: the X11 and font libraries
    // keep allocations to the end, which LeakSanitizer would turn into a failure exit. Our own
    // code's leaks are the in-process tests' to find.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Example: "halt_on_error=1" becomes "halt_on_error=1:detect_leaks=0"; unset or empty gives
    // just "detect_leaks=0".
    env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0";
    for (const auto& [name, value] : options_.env) env[name] = value;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Stderr is appended to the file, so the log keeps earlier output; stdout stays the
        // test's.
        if (!std::freopen(errFile.c_str(), "a", stderr)) ::_exit(127);
        for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// The second copy writes to a log of its own, so log() shows only the first; it is stopped and -1
// returned if it has not exited within the limit.
int DesktopSession::startSecondCopy(std::chrono::milliseconds limit) {
    const pid_t second = spawnProgram(root_ / "second.log");
    std::optional<int> code;
    waitUntil([&] { return (code = reap(second, false)).has_value(); }, limit);
    if (!code) stop(second);
    return code.value_or(-1);
}

// Every wait goes through here, so map and configure requests keep being answered while the test
// waits.
void DesktopSession::pump() {
    if (wm_) wm_->pump();
}

// The condition is checked at least once, even with a zero limit, and then every 20 ms with the
// window manager's events handled before each check.
bool DesktopSession::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        pump();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(20ms);
    }
}

// Lets the desktop run for the whole time, still answering window manager events.
void DesktopSession::settle(std::chrono::milliseconds time) {
    waitUntil([] { return false; }, time);
}

std::size_t DesktopSession::shownWindows() {
    std::size_t shown = 0;
    for (const TopWindow& w : windows()) shown += w.viewable && !w.iconic;
    return shown;
}

std::vector<TopWindow> DesktopSession::windows() { return topWindows(true); }

std::vector<TopWindow> DesktopSession::allWindows() { return topWindows(false); }

// Lists the root's children in stacking order; with programsOnly only those holding a window of
// the program's process are kept, framed or not.
std::vector<TopWindow> DesktopSession::topWindows(bool programsOnly) {
    std::vector<TopWindow> found;
    if (!wm_ || !wm_->display) return found;
    pump();
    Display* d = wm_->display;
    Window rootWindow = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &rootWindow, &parent, &children, &count)) return found;
    for (unsigned i = 0; i < count; ++i) {
        // A real window manager puts each window into a frame of its own: the program's window is inside.
        const Window client = clientIn(d, children[i], program_);
        const bool ours = client != 0;
        const Window shown = ours ? client : children[i];
        if (programsOnly && !ours) continue;
        XWindowAttributes attrs;
        if (!XGetWindowAttributes(d, shown, &attrs)) continue;
        int x = attrs.x, y = attrs.y;
        Window ignored = 0;
        // A top-level window's attributes are already root-relative; a client inside a frame has
        // its origin translated to root coordinates.
        if (shown != children[i]) XTranslateCoordinates(d, shown, DefaultRootWindow(d), 0, 0, &x, &y, &ignored);
        TopWindow w{shown, x, y, attrs.width, attrs.height, attrs.map_state == IsViewable, wm_->iconic.count(shown) > 0,
                    {}};
        if (char* name = nullptr; XFetchName(d, shown, &name) && name) {
            w.title = name;
            XFree(name);
        }
        found.push_back(w);
    }
    if (children) XFree(children);
    return found;
}

// The first call that finds a viewable window at least 600 wide takes the largest such one as the
// main window for good, so a small message box is never taken; afterwards only that window is
// returned, and nullopt when it is no longer listed.
std::optional<TopWindow> DesktopSession::findMain() {
    std::optional<TopWindow> best;
    for (const TopWindow& w : windows()) {
        if (main_ != 0 && w.id == main_) return w;
        // Example: a 300x150 message box and an 800x600 window give the 800x600 one.
        if (main_ == 0 && w.viewable && (!best || w.width * w.height > best->width * best->height)) best = w;
    }
    if (main_ == 0 && best && best->width >= 600) {
        main_ = best->id;
        return best;
    }
    return std::nullopt;
}

std::optional<TopWindow> DesktopSession::mainWindow(std::chrono::milliseconds limit) {
    std::optional<TopWindow> found;
    waitUntil([&] { return (found = findMain()).has_value(); }, limit);
    return found;
}

// No main window found counts as not viewable.
bool DesktopSession::isViewable() {
    const std::optional<TopWindow> w = findMain();
    return w && w->viewable;
}

bool DesktopSession::waitUntilViewable(bool viewable, std::chrono::milliseconds limit) {
    return waitUntil([&] { return isViewable() == viewable; }, limit);
}

// Pumps before and after so the window manager answers what the input makes the program request.
void DesktopSession::xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), args.begin(), args.end());
    pump();
    runToEnd(command, {"DISPLAY=" + display()});
    pump();
}

// Coordinates are relative to the main window's origin, or to the screen when there is none.
void DesktopSession::moveTo(int x, int y) {
    const std::optional<TopWindow> w = findMain();
    const int left = w ? w->x : 0, top = w ? w->y : 0;
    // --sync waits for the pointer to move, which a move onto the spot it is at never does
    // (xdotool gives up after seconds): the pointer stays where it is then.
    const std::pair<int, int> target{left + x, top + y};
    // The last target is remembered in screen coordinates, so a repeated move to it is skipped.
    if (pointer_ == target) return;
    xdotool({"mousemove", "--sync", std::to_string(target.first), std::to_string(target.second)});
    pointer_ = target;
}

void DesktopSession::click(int x, int y) {
    moveTo(x, y);
    xdotool({"click", "1"});
    // Gives the program time to react before the next step.
    settle(150ms);
}

void DesktopSession::drag(int x, int y, int dx, int dy) {
    moveTo(x, y);
    const std::optional<TopWindow> w = findMain();
    // The destination is taken relative to the window's origin at the press.
    const int left = w ? w->x : 0, top = w ? w->y : 0;
    xdotool({"mousedown", "1"});
    settle(300ms);  // the window manager takes the pointer on the toolkit's request
    xdotool({"mousemove", "--sync", std::to_string(left + x + dx), std::to_string(top + y + dy)});
    settle(300ms);
    xdotool({"mouseup", "1"});
    settle(300ms);
}

// Keysyms are named as xdotool takes them, such as "Return" or "Down".
void DesktopSession::key(const std::string& keysym) { xdotool({"key", keysym}); }
void DesktopSession::keyDown(const std::string& keysym) { xdotool({"keydown", keysym}); }
void DesktopSession::keyUp(const std::string& keysym) { xdotool({"keyup", keysym}); }

void DesktopSession::restoreFromTaskbar() {
    pump();
    // Shows the main window directly through the in-process window manager, mapped, normal state
    // and focused; does nothing before the main window is known.
    if (wm_ && main_ != 0) wm_->show(main_);
    pump();
}

Snapshot DesktopSession::snapshot() {
    const std::optional<TopWindow> w = findMain();
    return w ? snapshot(*w) : Snapshot{};
}

Snapshot DesktopSession::snapshot(const TopWindow& window) {
    Snapshot shot;
    // An unmapped window has no contents to read, so it gives an empty snapshot.
    if (!wm_ || !window.viewable) return shot;
    pump();
    XImage* image = XGetImage(wm_->display, window.id, 0, 0, static_cast<unsigned>(window.width),
                              static_cast<unsigned>(window.height), AllPlanes, ZPixmap);
    if (!image) return shot;
    shot.width = window.width;
    shot.height = window.height;
    shot.pixels.reserve(static_cast<std::size_t>(window.width) * window.height);
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) shot.pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return shot;
}

// The program's stderr from the start, read anew on each call.
std::string DesktopSession::log() const {
    std::ifstream in(logFile_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Matches anywhere in the whole log, output from before the call included; a repeated message
// needs a count instead.
bool DesktopSession::waitForLog(const std::string& text, std::chrono::milliseconds limit) {
    return waitUntil([&] { return log().find(text) != std::string::npos; }, limit);
}

// The code is cached because a reaped pid cannot be waited for again, and the pid is set to -1 so
// the destructor does not stop it; nullopt when the program still runs at the limit.
std::optional<int> DesktopSession::waitForExit(std::chrono::milliseconds limit) {
    waitUntil([&] { return exitCode_ || (exitCode_ = reap(program_, false)); }, limit);
    if (exitCode_) program_ = -1;
    return exitCode_;
}

}  // namespace tarvik::desktop
