// The real program on a plain X11 desktop without a tray host: started without the mouse or
// without the right to open it, hidden and brought back without a tray, Cancel on a bare X
// server, a quiet start, in Chinese; the macro recorder under the keyboard's real auto-repeat;
// help and version without any display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "desktop/DesktopSession.h"
#include "desktop/PrivateBus.h"
#include "platform/FakeSysfs.h"
#include "platform/HexFile.h"
#include "ui/SkinLayout.h"

namespace tarvik::desktop {
namespace {

namespace L = layout;

constexpr const char* kMouseUevent = "DRIVER=hid-generic\nHID_ID=0003:000004D9:0000A09F\nHID_NAME=USB Mouse\n";

int centreX(const L::Rect& r) { return (r.left + r.right) / 2; }
int centreY(const L::Rect& r) { return (r.top + r.bottom) / 2; }
void clickOn(DesktopSession& session, const L::Rect& r) { session.click(centreX(r), centreY(r)); }

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of `key` in the file's "Setting-EN" captions ("" when missing).
std::string caption(const std::filesystem::path& strIni, const std::string& key) {
    std::istringstream lines(readFile(strIni));
    bool inSection = false;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with("[")) inSection = line == "[Setting-EN]";
        else if (inSection && line.starts_with(key + "=")) return line.substr(key.size() + 1);
    }
    return {};
}

// The program on its built-in simulated mouse, in the language `lan` of "str.ini".
SessionOptions simulated(const std::string& lan = "") {
    SessionOptions options;
    options.args = {"--simulate"};
    options.language = lan;
    return options;
}

struct ToolRun {
    int code;
    std::string output;
};

// Runs tarvikctl with the environment and wrapper of `options`; its exit code and output.
ToolRun runTool(const SessionOptions& options, const std::string& command) {
    std::string line = "env";
    for (const auto& [name, value] : options.env) line += " " + name + "='" + value + "'";
    for (const std::string& word : options.wrapper) line += " " + word;
    line += std::string(" ") + TARVIKCTL_BINARY + " " + command;
    const Output output = run(line);
    return {output.code, output.text};
}

// A machine as hidraw shows it: nothing at all, or the mouse's command collection whose node
// the user may not open (mode 000; root keeps its way round file modes unless it drops them).
struct MachineCase {
    const char* name;
    bool mousePresent;
    const char* pageNote;  // what the window says where the Basic page would be
    int statusCode;        // the exit code of `tarvikctl status`
    const char* statusLine;
};

void PrintTo(const MachineCase& c, std::ostream* os) { *os << c.name; }

class NoUsableMouse : public testing::TestWithParam<MachineCase> {};

TEST_P(NoUsableMouse, WindowExplainsAndExitEndsTheProgram) {
    const MachineCase& c = GetParam();
    test::FakeSysfs tree;
    SessionOptions options;
    options.env = {{"TARVIK_SYSFS_ROOT", tree.sys().string()}, {"TARVIK_DEV_ROOT", tree.dev().string()}};
    if (c.mousePresent) {
        tree.add({0, "1-2", kMouseUevent, test::readHexFile(test::descriptorFile("mouse_command")), "0105\n"});
        std::filesystem::permissions(tree.devNode(0), std::filesystem::perms::none);
        if (::geteuid() == 0) options.wrapper = {"setpriv", "--bounding-set", "-dac_override,-dac_read_search", "--"};
    }
    const ToolRun status = runTool(options, "status");
    EXPECT_EQ(status.code, c.statusCode) << status.output;
    EXPECT_NE(status.output.find(c.statusLine), std::string::npos) << status.output;

    DesktopSession session(options);
    ASSERT_TRUE(session.start()) << session.error();
    ASSERT_TRUE(session.mainWindow()) << session.log();

    EXPECT_TRUE(session.waitForLog(c.pageNote)) << session.log();
    // The Advanced page works without the mouse, and the Basic tab comes back to the note.
    const auto notes = [&] {
        const std::string log = session.log();
        std::size_t count = 0;
        for (std::size_t at = log.find("page note: "); at != std::string::npos; at = log.find("page note: ", at + 1))
            ++count;
        return count;
    };
    clickOn(session, L::kAdvancedTab);
    clickOn(session, L::kBasicTab);
    EXPECT_TRUE(session.waitUntil([&] { return notes() == 2; })) << session.log();
    clickOn(session, L::kExit);
    EXPECT_EQ(session.waitForExit(), 0) << session.log();
}

INSTANTIATE_TEST_SUITE_P(Machines, NoUsableMouse,
                         testing::Values(MachineCase{"NoMouse", false, "page note: No gaming mouse was found", 3,
                                                     "no Tarvik mouse (04D9:A09F) is connected: plug it in"},
                                         MachineCase{"NodeNotOpenable", true,
                                                     "page note: The gaming mouse is connected, but this user may "
                                                     "not open it",
                                                     4, "install the udev rule \"70-tarvik.rules\""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a tray, Cancel minimises; however the window comes back, it shows the record Cancel
// restored, and a later Apply saves captions that match it.
struct ComeBackCase {
    const char* name;
    std::function<void(DesktopSession&)> bringBack;
};

void PrintTo(const ComeBackCase& c, std::ostream* os) { *os << c.name; }

class CancelWithoutTray : public testing::TestWithParam<ComeBackCase> {};

TEST_P(CancelWithoutTray, WindowComesBackWithTheSavedRecord) {
    DesktopSession session(simulated());
    ASSERT_TRUE(session.start()) << session.error();
    ASSERT_TRUE(session.mainWindow()) << session.log();
    ASSERT_TRUE(session.waitForLog("balloon code=14")) << session.log();
    const auto strIni = session.dataDir() / "str.ini";
    // Button 2's list hangs below its box; items are 16 pixels high.
    const L::Rect box = L::buttonBox(1);
    const auto pickItem = [&](int item) {
        clickOn(session, box);
        session.settle(500ms);  // the list is a child of the window: give it time to open on a busy machine
        session.click(centreX(box), box.bottom + 1 + 16 * item + 8);
    };
    constexpr int kRightClick = 1, kKeyOff = 15;

    pickItem(kKeyOff);
    clickOn(session, L::kApply);
    ASSERT_TRUE(session.waitUntil([&] { return caption(strIni, "Item2") == "Key Off"; })) << readFile(strIni);

    pickItem(kRightClick);  // an edit that Cancel throws away
    clickOn(session, L::kCancel);
    ASSERT_TRUE(session.waitUntil([&] { return !session.isViewable(); })) << "Cancel did not minimise";
    GetParam().bringBack(session);
    ASSERT_TRUE(session.waitUntilViewable(true)) << session.log();
    session.settle();

    // Every apply saves "config.bin" and then the captions: wait for the file to be written.
    const auto configBin = session.dataDir() / "config.bin";
    const auto written = std::filesystem::last_write_time(configBin);
    clickOn(session, L::kApply);
    ASSERT_TRUE(session.waitUntil([&] { return std::filesystem::last_write_time(configBin) != written; }));
    session.settle();
    EXPECT_EQ(caption(strIni, "Item2"), "Key Off") << readFile(strIni);
    clickOn(session, L::kExit);
    EXPECT_EQ(session.waitForExit(), 0) << session.log();
}

INSTANTIATE_TEST_SUITE_P(Ways, CancelWithoutTray,
                         testing::Values(ComeBackCase{"Taskbar", [](DesktopSession& s) { s.restoreFromTaskbar(); }},
                                         ComeBackCase{"SecondStart",
                                                      [](DesktopSession& s) { EXPECT_EQ(s.startSecondCopy(), 0); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// On a bare X server (no window manager, no tray) nothing minimises the window at Cancel: it
// stays in front of the user, and an Apply right after must send and save the record as it was
// last applied, not the cancelled edit.
TEST(CancelOnABareXServer, ApplyAfterCancelSendsTheSavedRecordAndKeepsTheSavedCaptions) {
    const auto wire = std::filesystem::temp_directory_path() / ("tarvik-bare-wire-" + std::to_string(::getpid()));
    SessionOptions options = simulated();
    options.args.insert(options.args.end(), {"--wire-log", wire.string()});
    options.windowManager = false;
    DesktopSession session(options);
    ASSERT_TRUE(session.start()) << session.error();
    ASSERT_TRUE(session.mainWindow()) << session.log();
    ASSERT_TRUE(session.waitForLog("balloon code=14")) << session.log();
    const auto strIni = session.dataDir() / "str.ini";
    const auto configBin = session.dataDir() / "config.bin";
    const L::Rect box = L::buttonBox(1);
    const auto pickItem = [&](int item) {
        clickOn(session, box);
        session.settle(500ms);
        session.click(centreX(box), box.bottom + 1 + 16 * item + 8);
    };
    // What one Apply sends to the mouse, as the wire log records it.
    const auto applyAndRecord = [&] {
        const std::size_t before = readFile(wire).size();
        const auto written = std::filesystem::exists(configBin) ? std::filesystem::last_write_time(configBin)
                                                                : std::filesystem::file_time_type{};
        clickOn(session, L::kApply);
        EXPECT_TRUE(session.waitUntil([&] {
            return std::filesystem::exists(configBin) && std::filesystem::last_write_time(configBin) != written;
        }));
        session.settle();
        return readFile(wire).substr(before);
    };
    constexpr int kRightClick = 1, kKeyOff = 15;

    pickItem(kKeyOff);
    applyAndRecord();
    // Once more, now that the mouse holds the record: what it reads back is the same each time.
    const std::string saved = applyAndRecord();
    ASSERT_NE(saved.find("SET_FEATURE"), std::string::npos) << saved;
    ASSERT_EQ(caption(strIni, "Item2"), "Key Off") << readFile(strIni);

    pickItem(kRightClick);  // the edit Cancel throws away
    clickOn(session, L::kCancel);
    session.settle();
    EXPECT_TRUE(session.isViewable()) << "nothing here can minimise the window";
    EXPECT_EQ(applyAndRecord(), saved);
    EXPECT_EQ(caption(strIni, "Item2"), "Key Off") << readFile(strIni);
    clickOn(session, L::kExit);
    EXPECT_EQ(session.waitForExit(), 0) << session.log();
    std::filesystem::remove(wire);
}

// Without --debug a start, a page switch and Exit print nothing at all to standard error.
TEST(QuietStart, ANormalStartPrintsNothingToStandardError) {
    SessionOptions options = simulated();
    options.debugLog = false;
    DesktopSession session(options);
    ASSERT_TRUE(session.start()) << session.error();
    ASSERT_TRUE(session.mainWindow()) << session.log();
    session.settle(1000ms);
    clickOn(session, L::kAdvancedTab);
    clickOn(session, L::kBasicTab);
    clickOn(session, L::kExit);
    EXPECT_EQ(session.waitForExit(), 0) << session.log();
    EXPECT_EQ(session.log(), "");
}

// A terminal with no display at all (ssh, a console): --help and --version still answer.
TEST(NoDisplay, HelpAndVersionAnswerWithoutADisplay) {
    const struct {
        const char* option;
        const char* starts;
    } cases[] = {{"--help", "usage: tarvik "}, {"--version", "tarvik "}, {"-h", "usage: tarvik "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        const std::string line = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") + TARVIK_BINARY +
                                 " " + c.option + " 2>&1";
        FILE* pipe = ::popen(line.c_str(), "r");
        ASSERT_TRUE(pipe);
        std::string output;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        const int status = ::pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        EXPECT_TRUE(output.starts_with(c.starts)) << output;
    }
}

TEST(StartUpBalloon, SpeaksSimplifiedChineseWhenStrIniSaysCHS) {
    DesktopSession session(simulated("CHS"));
    ASSERT_TRUE(session.start()) << session.error();
    ASSERT_TRUE(session.mainWindow()) << session.log();
    EXPECT_TRUE(session.waitForLog("balloon code=14 value=0 title=\"Info\" text=\"系统检测到游戏鼠标。\""))
        << session.log();
    clickOn(session, L::kExit);
    EXPECT_EQ(session.waitForExit(), 0) << session.log();
}

// The message box the last click opened, closed with the Enter key as most users do.
void closeBoxWithEnter(DesktopSession& session) {
    ASSERT_TRUE(session.waitUntil([&] { return session.shownWindows() == 2; })) << "no message box opened";
    session.settle();
    session.key("Return");
    ASSERT_TRUE(session.waitUntil([&] { return session.shownWindows() == 1; })) << "Enter left the box open";
    session.settle();
}

// Typed into the Advanced page between Start Recording (its box closed with Enter) and the stop.
struct RecordingCase {
    const char* name;
    std::function<void(DesktopSession&)> typeAndStop;
    const char* lines;  // of "record.ini" after Confirm
    const char* slot;   // the first bytes of slot 1; zeros follow
};

void PrintTo(const RecordingCase& c, std::ostream* os) { *os << c.name; }

class RecorderUnderX11 : public testing::TestWithParam<RecordingCase> {};

// Holding A well past the auto-repeat delay makes the X server repeat it as release and press
// pairs; Ctrl+Break stops with Ctrl and Pause still down; the boxes are closed with Enter. The
// macro holds exactly the keys typed, and compiles to exactly that.
TEST_P(RecorderUnderX11, MacroHoldsExactlyTheKeysTyped) {
    DesktopSession session(simulated());
    ASSERT_TRUE(session.start()) << session.error();
    ASSERT_TRUE(session.mainWindow()) << session.log();
    ASSERT_TRUE(session.waitForLog("balloon code=14")) << session.log();
    clickOn(session, L::kAdvancedTab);
    session.settle();
    clickOn(session, L::kMacroNameField);
    session.key("m");
    session.key("1");
    clickOn(session, L::kMacroNew);
    clickOn(session, L::kStartRecording);
    closeBoxWithEnter(session);
    GetParam().typeAndStop(session);
    closeBoxWithEnter(session);
    clickOn(session, L::kMacroConfirm);

    const auto recordIni = session.dataDir() / "record.ini";
    const std::string expected = std::string("[m1]\n") + GetParam().lines;
    const auto stored = [&] {
        std::string text = readFile(recordIni);
        std::erase(text, '\r');
        return text;
    };
    EXPECT_TRUE(session.waitUntil([&] { return stored() == expected; })) << stored();
    std::string slot = std::string("slot 1: ") + GetParam().slot;
    while (slot.size() < 8 + 3 * 128 - 1) slot += " 00";
    const ToolRun compiled = runTool(simulated(), "--data-dir '" + session.dataDir().string() + "' compile");
    EXPECT_EQ(compiled.code, 0) << compiled.output;
    EXPECT_NE(compiled.output.find(slot + "\n"), std::string::npos) << compiled.output;
    clickOn(session, L::kExit);
    EXPECT_EQ(session.waitForExit(), 0) << session.log();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RecorderUnderX11,
    testing::Values(RecordingCase{"HeldKey",
                                  [](DesktopSession& s) {
                                      s.keyDown("a");
                                      s.settle(1200ms);
                                      s.keyUp("a");
                                      s.settle();
                                      clickOn(s, L::kStopRecording);
                                  },
                                  "ItemCount=3\nItem0=A   Dn\nItem1=50 ms\nItem2=A   Up\n", "00 00 05 04 80 04"},
                    RecordingCase{"CtrlBreak",
                                  [](DesktopSession& s) {
                                      s.key("b");
                                      s.settle();
                                      s.key("ctrl+Pause");
                                  },
                                  "ItemCount=3\nItem0=B   Dn\nItem1=50 ms\nItem2=B   Up\n", "00 00 05 05 80 05"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvik::desktop
