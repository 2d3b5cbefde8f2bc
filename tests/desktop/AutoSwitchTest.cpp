// Automatic switching in the real program on X11: openbox moves the focus between two X clients
// of different classes, and the simulated mouse's wire log shows exactly the profiles' records,
// in that order; focus changes quicker than the settle time send nothing, and the program idles.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "desktop/DesktopSession.h"

namespace tarvik::desktop {
namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int run(const std::string& line) {
    const int status = std::system((line + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int tool(const std::filesystem::path& data, const std::string& words) {
    return run(std::string(TARVIKCTL_BINARY) + " --data-dir '" + data.string() + "' " + words);
}

// The data chunks the mouse was sent (OUTPUT lines of a wire log): where the records travel.
std::vector<std::string> chunksOf(const std::filesystem::path& log) {
    std::vector<std::string> chunks;
    std::istringstream in(readFile(log));
    std::string kind, hex;
    while (in >> kind >> hex)
        if (kind == "OUTPUT") chunks.push_back(hex);
    return chunks;
}

// What a load of the profile sends the simulated mouse, taken from tarvikctl's own load.
std::vector<std::string> sentByLoad(const std::filesystem::path& data, const std::string& name) {
    const auto log = data.parent_path() / ("load-" + name + ".txt");
    EXPECT_EQ(tool(data, "--simulate --wire-log '" + log.string() + "' profile load " + name + " --force"), 0);
    return chunksOf(log);
}

// An X client of its own holding one window of the class.
class Client {
public:
    Client(const std::string& display, const char* windowClass) : display_(XOpenDisplay(display.c_str())) {
        if (!display_) return;
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 200, 100, 0, 0, 0);
        XClassHint hint{const_cast<char*>("client"), const_cast<char*>(windowClass)};
        XSetClassHint(display_, window_, &hint);
        XMapWindow(display_, window_);
        XSync(display_, False);
    }
    ~Client() {
        if (display_) XCloseDisplay(display_);
    }
    std::string id() const { return std::to_string(window_); }

private:
    Display* display_;
    Window window_ = 0;
};

// The processor time the process used so far, in clock ticks.
long cpuTicks(pid_t pid) {
    std::istringstream stat(readFile("/proc/" + std::to_string(pid) + "/stat"));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 1; i <= 15 && stat >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

TEST(AutoSwitch, FollowsTheProgramInFrontOnX11AndSendsOnlyTheSwitchesNeeded) {
    if (run("command -v openbox") != 0) GTEST_SKIP() << "openbox is needed (scripts/bootstrap installs it)";
    SessionOptions options;
    options.args = {"--simulate", "--hidden"};
    options.windowManager = false;  // openbox is the window manager here: it keeps _NET_ACTIVE_WINDOW
    // openbox runs before the program starts, so the program finds the hints it publishes.
    options.wrapper = {"sh", "-c",
                       "openbox --sm-disable & for i in $(seq 100); do xprop -root _NET_SUPPORTED 2>/dev/null | "
                       "grep -q _NET_ACTIVE_WINDOW && break; sleep 0.1; done; exec \"$@\"",
                       "sh"};
    const auto wire = std::filesystem::temp_directory_path() / ("tarvik-auto-wire-" + std::to_string(getpid()));
    options.args.insert(options.args.end(), {"--wire-log", wire.string()});
    DesktopSession session(options);
    const auto data = session.dataDir();
    ASSERT_EQ(tool(data, "profile save game"), 0);
    ASSERT_EQ(tool(data, "set dpi 2 1500 00ff00"), 0);
    ASSERT_EQ(tool(data, "profile save work"), 0);
    const auto game = sentByLoad(data, "game");
    const auto work = sentByLoad(data, "work");
    ASSERT_FALSE(game.empty());
    ASSERT_NE(game, work);
    ASSERT_EQ(tool(data, "profile auto add Alpha game"), 0);
    ASSERT_EQ(tool(data, "profile auto add beta work"), 0);  // classes match without regard to case
    ASSERT_EQ(tool(data, "profile auto on"), 0);
    // Shorter waits than a user's, so the test runs in seconds.
    std::string rules = readFile(data / "auto-switch.ini");
    rules.replace(rules.find("SettleMs=1500"), 13, "SettleMs=700");
    rules.replace(rules.find("IntervalMs=10000"), 16, "IntervalMs=1000");
    std::ofstream(data / "auto-switch.ini", std::ios::binary) << rules;

    ASSERT_TRUE(session.start()) << session.error();
    ASSERT_TRUE(session.waitForLog("auto switch: idle")) << session.log();
    Client alpha(session.display(), "Alpha");
    Client beta(session.display(), "Beta");
    const auto activate = [&](const Client& client) {
        run("DISPLAY=" + session.display() + " xdotool windowactivate --sync " + client.id());
    };
    // What the start sent (its sensor synchronisation), before any program came to the front.
    std::vector<std::string> expected = chunksOf(wire);
    for (const auto& [client, profile, chunks] :
         {std::tuple{&alpha, "game", &game}, {&beta, "work", &work}, {&alpha, "game", &game}}) {
        SCOPED_TRACE(profile);
        activate(*client);
        expected.insert(expected.end(), chunks->begin(), chunks->end());
        ASSERT_TRUE(session.waitUntil([&] { return chunksOf(wire).size() >= expected.size(); }, 15s)) << session.log();
        session.settle(1200ms);  // past the minimum interval before the next move
    }
    EXPECT_EQ(chunksOf(wire), expected);

    // Back and forth quicker than the settle time, ending where it started: nothing is sent.
    for (int i = 0; i < 3; ++i) {
        activate(beta);
        activate(alpha);
    }
    session.settle(2000ms);
    EXPECT_EQ(chunksOf(wire), expected) << session.log();

    // Nothing moves: the program sleeps until the desktop says something.
    const long before = cpuTicks(session.programPid());
    std::this_thread::sleep_for(10s);
    const long used = cpuTicks(session.programPid()) - before;
    std::cout << "idle processor time over 10 s with switching on: " << used << " ticks\n";
    EXPECT_LE(used, 1);
    std::filesystem::remove(wire);
}

}  // namespace
}  // namespace tarvik::desktop
