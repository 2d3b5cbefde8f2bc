// The real program under Xvfb on a simulated mouse that fails on purpose: an Apply or a profile
// load from the chooser cut short by the mouse pulled out is told in the window and never taken
// for applied; pulling the mouse out and in with `tarvikctl press` makes the next load send
// again; and an Apply with a `tarvikctl profile load` right behind it never leaves a mixed set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "desktop/DesktopSession.h"
#include "ui/SkinLayout.h"

namespace tarvik::desktop {
namespace {

namespace L = layout;
namespace fs = std::filesystem;

void clickOn(DesktopSession& session, const L::Rect& r) {
    session.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// tarvikctl on the session's data folder and press socket; its exit code.
int tool(DesktopSession& session, const std::string& words) {
    const std::string line = "XDG_RUNTIME_DIR='" + session.runtimeDir().string() + "' " + TARVIKCTL_BINARY +
                             " --data-dir '" + session.dataDir().string() + "' " + words + " >/dev/null 2>&1";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Transfers that went through, as the wire log records them.
int transfers(const fs::path& wire) {
    std::istringstream lines(readFile(wire));
    int count = 0;
    for (std::string kind, rest; lines >> kind && std::getline(lines, rest);)
        count += kind == "SET_FEATURE" || kind == "GET_FEATURE" || kind == "INPUT" || kind == "OUTPUT";
    return count;
}

// "applied=" of "active-profile": the digest of what the mouse is claimed to hold, or "".
std::string claimed(const fs::path& data) {
    std::istringstream lines(readFile(data / "active-profile"));
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("applied=")) return line.substr(8);
    return {};
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++count;
    return count;
}

int viewableWindows(DesktopSession& session) {
    int count = 0;
    for (const TopWindow& w : session.windows()) count += w.viewable && !w.iconic;
    return count;
}

// Picks the first profile of the chooser's menu with the keyboard.
void loadFirstProfile(DesktopSession& session) {
    clickOn(session, L::kProfileBox);
    session.settle();
    session.key("Down");
    session.key("Return");
}

fs::path wireFile(const std::string& name) {
    return fs::temp_directory_path() / ("tarvik-faults-" + std::to_string(::getpid()) + "-" + name + ".txt");
}

// The transfers of a start: the handshake and the sensor synchronisation of the Basic page.
int startTransfers() {
    const fs::path wire = wireFile("start");
    SessionOptions options;
    options.args = {"--simulate", "--wire-log", wire.string()};
    DesktopSession session(options);
    if (!session.start() || !session.mainWindow()) return -1;
    session.settle(1000ms);
    const int count = transfers(wire);
    fs::remove(wire);
    return count;
}

// The mouse pulled out 3, 10, 30 or 60 transfers into the window's Apply or a load of the
// chooser, or one transfer of it failing: a message box beside the window says so, the debug log
// says how far it got, no "applied" notice is shown, "active-profile" claims nothing, and the
// window stays.
TEST(ApplyFaults, AnApplyOrLoadCutShortIsToldAndNeverClaimed) {
    const int start = startTransfers();
    ASSERT_GT(start, 0);
    const std::pair<const char*, int> faults[] = {{"unplug-after", 3},  {"unplug-after", 10}, {"unplug-after", 30},
                                                  {"unplug-after", 60}, {"fail", 1},          {"fail", 100}};
    for (const bool load : {false, true}) {
        for (const auto& [fault, transfer] : faults) {
            const std::string option = std::string(fault) + ":" + std::to_string(start + transfer);
            SCOPED_TRACE(std::string(load ? "chooser load, " : "Apply, ") + fault + " " + std::to_string(transfer));
            SessionOptions options;
            options.args = {"--simulate", "--simulate-fault=" + option};
            DesktopSession session(options);
            ASSERT_EQ(tool(session, "profile save game"), 0);
            ASSERT_TRUE(session.start()) << session.error();
            ASSERT_TRUE(session.mainWindow()) << session.log();
            if (load) loadFirstProfile(session);
            else clickOn(session, L::kApply);
            EXPECT_TRUE(session.waitForLog("apply not done: ")) << session.log();
            EXPECT_TRUE(session.waitUntil([&] { return viewableWindows(session) == 2; })) << "the message box";
            EXPECT_EQ(session.log().find("Profile game applied"), std::string::npos) << session.log();
            EXPECT_EQ(claimed(session.dataDir()), "") << readFile(session.dataDir() / "active-profile");
            session.key("Return");
            EXPECT_TRUE(session.waitUntil([&] { return viewableWindows(session) == 1; }));
            EXPECT_TRUE(session.isViewable()) << "the window stays for another Apply";
            clickOn(session, L::kExit);
            EXPECT_EQ(session.waitForExit(), 0) << session.log();
        }
    }
}

// `tarvikctl press unplug` and `press plug` pull the running program's simulated mouse out and
// plug it back in: a load that sent nothing while the mouse held the profile sends it whole
// once the mouse is a new connection.
TEST(ApplyFaults, AReplugThroughPressMakesTheNextLoadSendAgain) {
    const fs::path wire = wireFile("replug");
    SessionOptions options;
    options.args = {"--simulate", "--wire-log", wire.string()};
    DesktopSession session(options);
    ASSERT_EQ(tool(session, "profile save game"), 0);
    ASSERT_TRUE(session.start()) << session.error();
    ASSERT_TRUE(session.mainWindow()) << session.log();
    const auto loaded = [&](std::size_t times) {
        return session.waitUntil([&] { return occurrences(session.log(), "notice: Profile game applied") == times; });
    };
    loadFirstProfile(session);
    ASSERT_TRUE(loaded(1)) << session.log();
    const int held = transfers(wire);
    loadFirstProfile(session);
    ASSERT_TRUE(loaded(2)) << session.log();
    EXPECT_EQ(transfers(wire), held) << "the mouse holds it: nothing sent";

    ASSERT_EQ(tool(session, "press unplug"), 0);
    EXPECT_TRUE(session.waitForLog("window hidden")) << session.log();
    ASSERT_EQ(tool(session, "press plug"), 0);
    EXPECT_TRUE(session.waitUntil([&] { return transfers(wire) > held; })) << "the handshake of the new connection";
    session.restoreFromTaskbar();
    ASSERT_TRUE(session.waitUntilViewable(true));
    session.settle();
    const int replugged = transfers(wire);
    loadFirstProfile(session);
    ASSERT_TRUE(loaded(3)) << session.log();
    EXPECT_GE(transfers(wire) - replugged, 166) << "the whole apply";
    EXPECT_NE(claimed(session.dataDir()), "");
    clickOn(session, L::kExit);
    EXPECT_EQ(session.waitForExit(), 0) << session.log();
    fs::remove(wire);
}

// The window's Apply, then 0-225 ms after the window took the click `tarvikctl profile load` of
// the other profile, round after round: the load waits for the window's save (or is refused),
// so the active files are always the whole set of the profile "active-profile" names, never the
// window's record under the other profile's name.
TEST(ApplyFaults, AnApplyWithALoadRightBehindItNeverMixesTheActiveFiles) {
    SessionOptions options;
    options.args = {"--simulate"};
    DesktopSession session(options);
    const fs::path data = session.dataDir();
    ASSERT_EQ(tool(session, "profile save A"), 0);
    ASSERT_EQ(tool(session, "set report-rate 250"), 0);
    std::ofstream(data / "record.ini") << "[Reload]\nItemCount=2\nItem0=R   Dn\nItem1=R   Up\n";
    ASSERT_EQ(tool(session, "compile"), 0);
    ASSERT_EQ(tool(session, "profile save B"), 0);
    ASSERT_EQ(tool(session, "profile load A --no-apply"), 0);
    ASSERT_NE(readFile(data / "profiles/A/config.bin").substr(1), readFile(data / "profiles/B/config.bin").substr(1));
    ASSERT_TRUE(session.start()) << session.error();
    ASSERT_TRUE(session.mainWindow()) << session.log();
    session.settle(800ms);
    for (int round = 0; round < 10; ++round) {
        const std::string other = round % 2 == 0 ? "B" : "A";
        SCOPED_TRACE("round " + std::to_string(round) + ", load " + other);
        const std::size_t followed = occurrences(session.log(), "profiles: read the active files again");
        // The load starts 0-225 ms after the window took the click, while its Apply runs.
        const std::size_t presses = occurrences(session.log(), "press of button 1 at");
        int code = -1;
        std::thread load([&] {
            const auto deadline = std::chrono::steady_clock::now() + 10s;
            while (occurrences(session.log(), "press of button 1 at") == presses &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(1ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(round * 25));
            code = tool(session, "--simulate profile load " + other);
        });
        clickOn(session, L::kApply);
        load.join();
        ASSERT_TRUE(code == 0 || code == 1) << code;
        if (code == 0) {
            EXPECT_TRUE(session.waitUntil([&] {
                return occurrences(session.log(), "profiles: read the active files again") > followed;
            })) << session.log();
        }
        session.settle(400ms);
        std::string name;
        std::istringstream active(readFile(data / "active-profile"));
        std::getline(active, name);
        ASSERT_TRUE(name == "name=A" || name == "name=B") << name;
        const fs::path profile = data / "profiles" / name.substr(5);
        EXPECT_TRUE(readFile(data / "config.bin").substr(1) == readFile(profile / "config.bin").substr(1))
            << "config.bin is not that of profile " << name.substr(5);
        EXPECT_TRUE(readFile(data / "record.ini") == readFile(profile / "record.ini"))
            << "record.ini is not that of profile " << name.substr(5);
    }
    clickOn(session, L::kExit);
    EXPECT_EQ(session.waitForExit(), 0) << session.log();
}

}  // namespace
}  // namespace tarvik::desktop
