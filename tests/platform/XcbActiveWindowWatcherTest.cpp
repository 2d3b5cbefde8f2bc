// The X11 watcher of the program in front on its own Xvfb: openbox moves the focus between two
// clients of different classes (xdotool windowactivate), and the watcher wakes for each move
// and for nothing else.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/Waitable.h"
#include "platform/linux/XcbActiveWindowWatcher.h"

namespace {

using namespace tarvik::platform;
using namespace std::chrono_literals;

pid_t spawnQuiet(const std::vector<std::string>& argv, const std::string& display) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, STDOUT_FILENO);
    ::dup2(devNull, STDERR_FILENO);
    if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
    std::vector<char*> args;
    for (const auto& word : argv) args.push_back(const_cast<char*>(word.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
}

int runToEnd(const std::vector<std::string>& argv, const std::string& display) {
    const pid_t pid = spawnQuiet(argv, display);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

// An X server of its own, with openbox on it when asked, and X clients that hold one window each.
class XServer {
public:
    explicit XServer(bool windowManager) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        server_ = spawnQuiet({"Xvfb", "-displayfd", fd, "-screen", "0", "640x480x24", "-nolisten", "tcp"}, "");
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) return;
        display_ = ":" + number;
        if (windowManager) startWindowManager();
    }
    ~XServer() {
        for (auto* client : clients_) xcb_disconnect(client);
        stop(wm_);
        stop(server_);
    }
    const std::string& display() const { return display_; }

    // A client that maps one window of the class; its window id.
    std::uint32_t window(const std::string& instance, const std::string& windowClass) {
        xcb_connection_t* client = xcb_connect(display_.c_str(), nullptr);
        clients_.push_back(client);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(client)).data;
        const std::uint32_t id = xcb_generate_id(client);
        xcb_create_window(client, XCB_COPY_FROM_PARENT, id, screen->root, 0, 0, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        const std::string value = instance + '\0' + windowClass + '\0';
        xcb_change_property(client, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            static_cast<std::uint32_t>(value.size()), value.data());
        xcb_map_window(client, id);
        xcb_flush(client);
        return id;
    }

    // Waits until the window manager manages `window` (it lists it in _NET_CLIENT_LIST): before
    // that, an activation may be overtaken by the window manager focusing the new window itself.
    bool managed(std::uint32_t window) {
        char id[16];
        std::snprintf(id, sizeof id, "%#x", static_cast<unsigned>(window));
        const std::string listed = std::string("xprop -root _NET_CLIENT_LIST | grep -qw ") + id;
        for (int i = 0; i < 100; ++i) {
            if (runToEnd({"sh", "-c", listed}, display_) == 0) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

private:
    // openbox publishes _NET_SUPPORTED once it runs: waited for, so the watcher finds it.
    void startWindowManager() {
        wm_ = spawnQuiet({"openbox", "--sm-disable"}, display_);
        for (int i = 0; i < 100; ++i) {
            if (runToEnd({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, display_) == 0 &&
                runToEnd({"sh", "-c", "xprop -root _NET_SUPPORTED | grep -q _NET_ACTIVE_WINDOW"}, display_) == 0)
                return;
            std::this_thread::sleep_for(50ms);
        }
    }

    pid_t server_ = -1;
    pid_t wm_ = -1;
    std::string display_;
    std::vector<xcb_connection_t*> clients_;
};

bool haveTools() {
    return runToEnd({"sh", "-c", "command -v Xvfb && command -v openbox && command -v xdotool && command -v xprop"},
                    "") == 0;
}

// Waits for the watcher's descriptor and reads it until it names `app`; what it named on the way.
// An empty `app`: until the window manager's hints are seen.
std::string waitForFront(XcbActiveWindowWatcher& watcher, const std::string& app) {
    std::string seen = watcher.front();
    const auto end = std::chrono::steady_clock::now() + 5s;
    const auto done = [&] { return app.empty() ? watcher.unavailableReason().empty() : seen == app; };
    while (!done() && std::chrono::steady_clock::now() < end) {
        const Waitable source = watcher.waitable();
        waitForAny(std::span(&source, 1), 500ms);
        seen = watcher.front();
    }
    return seen;
}

TEST(XcbActiveWindowWatcherTest, FollowsTheFocusBetweenProgramsOfDifferentClasses) {
    if (!haveTools()) GTEST_SKIP() << "Xvfb, openbox, xdotool and xprop are needed (scripts/bootstrap installs them)";
    XServer server(true);
    ASSERT_FALSE(server.display().empty());
    XcbActiveWindowWatcher watcher(server.display());
    waitForFront(watcher, "");
    ASSERT_EQ(watcher.unavailableReason(), "");
    const std::uint32_t alpha = server.window("one", "Alpha");
    const std::uint32_t beta = server.window("two", "Beta");
    ASSERT_TRUE(server.managed(alpha) && server.managed(beta));
    for (const auto& [window, app] : {std::pair{alpha, "Alpha"}, {beta, "Beta"}, {alpha, "Alpha"}}) {
        SCOPED_TRACE(app);
        ASSERT_EQ(runToEnd({"xdotool", "windowactivate", "--sync", std::to_string(window)}, server.display()), 0);
        EXPECT_EQ(waitForFront(watcher, app), app);
    }
    // Nothing moves: the watcher's descriptor stays quiet, so the window sleeps.
    while (isReady(watcher.waitable())) watcher.front();
    const Waitable source = watcher.waitable();
    EXPECT_EQ(waitForAny(std::span(&source, 1), 300ms), std::nullopt);
    EXPECT_EQ(watcher.front(), "Alpha");
}

TEST(XcbActiveWindowWatcherTest, WithoutTheHintsOrAServerItSaysWhy) {
    if (!haveTools()) GTEST_SKIP() << "Xvfb is needed (scripts/bootstrap installs it)";
    XServer bare(false);
    ASSERT_FALSE(bare.display().empty());
    // On a server without a window manager it waits for one; without a server it never wakes.
    const std::vector<std::tuple<std::string, std::string, bool>> cases{
        {bare.display(), "_NET_ACTIVE_WINDOW", true},
        {":999", "could not be reached", false},
    };
    for (const auto& [display, said, waits] : cases) {
        SCOPED_TRACE(display);
        XcbActiveWindowWatcher watcher(display);
        EXPECT_NE(watcher.unavailableReason().find(said), std::string::npos) << watcher.unavailableReason();
        EXPECT_EQ(watcher.waitable() != kNoWaitable, waits);
        EXPECT_EQ(watcher.front(), "");
    }
}

}  // namespace
