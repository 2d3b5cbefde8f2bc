// The profile chooser of the real program under real X11 input: a profile picked from its menu
// with the keyboard is loaded, applied and told; Save As through the name dialog; a load made
// by tarvikctl while the window runs is shown; damaged profiles, a profile's own language and a
// file system without renameat2's flags.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "desktop/DesktopSession.h"
#include "ui/SkinLayout.h"

namespace tarvik::desktop {
namespace {

namespace L = layout;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// tarvikctl on the session's data folder; its exit code.
int tool(DesktopSession& session, const std::string& words) {
    const std::string line = std::string(TARVIKCTL_BINARY) + " --data-dir '" + session.dataDir().string() + "' " +
                             words + " >/dev/null 2>&1";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The record part of a "config.bin": the first-run flag byte aside.
std::string recordOf(const std::filesystem::path& file) { return readFile(file).substr(1); }

TEST(Profiles, PickedFromTheChooserByKeyboardSavedAsAndFollowedFromTheCommandLine) {
    SessionOptions options;
    options.args = {"--simulate"};
    DesktopSession session(options);
    ASSERT_EQ(tool(session, "profile save game"), 0);
    ASSERT_EQ(tool(session, "set report-rate 250"), 0);
    ASSERT_EQ(tool(session, "profile save work"), 0);
    const auto data = session.dataDir();
    ASSERT_NE(recordOf(data / "profiles/game/config.bin"), recordOf(data / "profiles/work/config.bin"));
    ASSERT_TRUE(session.start()) << session.error();
    ASSERT_TRUE(session.mainWindow()) << session.log();

    // The menu lists game, work, then Save As...: Down picks the first.
    const int boxX = (L::kProfileBox.left + L::kProfileBox.right) / 2;
    const int boxY = (L::kProfileBox.top + L::kProfileBox.bottom) / 2;
    session.click(boxX, boxY);
    session.settle();
    session.key("Down");
    session.key("Return");
    ASSERT_TRUE(session.waitForLog("notice: Profile game applied")) << session.log();
    EXPECT_EQ(recordOf(data / "config.bin"), recordOf(data / "profiles/game/config.bin"));

    // Save As asks for the name in a dialog of its own.
    session.click(boxX, boxY);
    session.settle();
    for (int i = 0; i < 3; ++i) session.key("Down");
    session.key("Return");
    session.settle(800ms);
    for (const char* letter : {"n", "i", "g", "h", "t"}) session.key(letter);
    session.key("Return");
    EXPECT_TRUE(session.waitUntil([&] { return std::filesystem::exists(data / "profiles/night/config.bin"); }))
        << session.log();

    // tarvikctl loads work while the window runs: the window reads the files again. The profile
    // folder appears before the window's save lets go of the data folder, and until it does a
    // load is refused with 1 (another program saving), so the load is tried again then.
    int loaded = -1;
    EXPECT_TRUE(session.waitUntil([&] { return (loaded = tool(session, "profile load work --no-apply")) != 1; }));
    ASSERT_EQ(loaded, 0);
    EXPECT_TRUE(session.waitForLog("profiles: read the active files again")) << session.log();
    session.click((L::kExit.left + L::kExit.right) / 2, (L::kExit.top + L::kExit.bottom) / 2);
    EXPECT_EQ(session.waitForExit(), 0) << session.log();
}

// Picks the chooser's menu entry `downs` steps down (the profiles in name order, then Save As).
void pickFromChooser(DesktopSession& session, int downs) {
    session.click((L::kProfileBox.left + L::kProfileBox.right) / 2, (L::kProfileBox.top + L::kProfileBox.bottom) / 2);
    session.settle();
    for (int i = 0; i < downs; ++i) session.key("Down");
    session.key("Return");
}

void clickCentre(DesktopSession& session, const L::Rect& r) {
    session.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The window asks before dropping changes only when it holds some: a profile saved by tarvikctl
// is no load (the edit stays and nothing is asked), and after Apply and Save As, loading
// another profile drops nothing and asks nothing.
TEST(Profiles, NoQuestionWithoutChangesToLose) {
    SessionOptions options;
    options.args = {"--simulate"};
    DesktopSession session(options);
    ASSERT_EQ(tool(session, "profile save alpha"), 0);
    ASSERT_TRUE(session.start()) << session.error();
    ASSERT_TRUE(session.mainWindow()) << session.log();
    const auto data = session.dataDir();

    clickCentre(session, L::reportRateStop(1));  // 250 Hz, not applied
    session.settle();
    ASSERT_EQ(tool(session, "profile save gamma"), 0);
    session.settle(2s);  // the window follows the folder after a short settling time
    EXPECT_EQ(session.shownWindows(), 1u) << "a question came for a save";
    EXPECT_EQ(session.log().find("profiles: read the active files again"), std::string::npos) << "the edit was dropped";

    clickCentre(session, L::kApply);
    ASSERT_TRUE(session.waitUntil(
        [&] { return recordOf(data / "config.bin") != recordOf(data / "profiles/alpha/config.bin"); }));
    pickFromChooser(session, 3);  // alpha, gamma, then Save As
    session.settle(800ms);
    for (const char* letter : {"b", "e", "t", "a"}) session.key(letter);
    session.key("Return");
    ASSERT_TRUE(session.waitUntil([&] { return std::filesystem::exists(data / "profiles/beta/config.bin"); }));
    session.settle(1500ms);
    pickFromChooser(session, 1);  // alpha
    EXPECT_TRUE(session.waitForLog("notice: Profile alpha applied")) << session.log();
    EXPECT_EQ(session.shownWindows(), 1u) << "a question came with nothing to lose";
}

// What a hostile profile folder and a network file system do to the window: a profile missing
// its record.ini is refused with a message and nothing changes, a profile's own language never
// becomes the window's, and Save As works where renameat2 takes no flags (NFS, CIFS, FUSE: a
// preload library refuses them here).
TEST(Profiles, ADamagedProfileChangesNothingAProfileKeepsTheLanguageAndSaveAsWorksWithoutRenameFlags) {
    SessionOptions options;
    options.args = {"--simulate"};
    // The session's own ASan options (no leak report) and leave for the library to come first.
    const char* asan = std::getenv("ASAN_OPTIONS");
    options.env = {
        {"LD_PRELOAD", TARVIK_NO_RENAME_FLAGS},
        {"ASAN_OPTIONS", (asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0:verify_asan_link_order=0"}};
    DesktopSession session(options);
    ASSERT_EQ(tool(session, "profile save game"), 0);
    ASSERT_EQ(tool(session, "set report-rate 250"), 0);
    ASSERT_EQ(tool(session, "profile save work"), 0);
    const auto data = session.dataDir();
    const auto profiles = data / "profiles";
    for (const char* copy : {"broken", "skinned"})
        std::filesystem::copy(profiles / "game", profiles / copy, std::filesystem::copy_options::recursive);
    std::filesystem::remove(profiles / "broken/record.ini");
    const std::string captions = readFile(profiles / "skinned/str.ini");
    std::ofstream(profiles / "skinned/str.ini", std::ios::trunc) << "[Skins]\nLan=CHS\nPath=Arctic\n" << captions;
    const auto activeFiles = [&] {
        return readFile(data / "config.bin") + readFile(data / "str.ini") + readFile(data / "record.ini") +
               readFile(data / "active-profile");
    };
    const std::string before = activeFiles();
    ASSERT_TRUE(session.start()) << session.error();
    ASSERT_TRUE(session.mainWindow()) << session.log();

    // The menu: broken, game, skinned, work, Save As...
    pickFromChooser(session, 1);
    ASSERT_TRUE(session.waitUntil([&] { return session.shownWindows() == 2; })) << "no message told of the damage";
    session.settle();
    session.key("Return");
    ASSERT_TRUE(session.waitUntil([&] { return session.shownWindows() == 1; }));
    EXPECT_EQ(activeFiles(), before);
    EXPECT_EQ(session.log().find("notice: Profile broken applied"), std::string::npos) << session.log();

    // Told in English, the window's language before and after the load.
    pickFromChooser(session, 3);
    EXPECT_TRUE(session.waitForLog("notice: Profile skinned applied")) << session.log();
    EXPECT_EQ(readFile(data / "str.ini").find("CHS"), std::string::npos) << readFile(data / "str.ini");
    EXPECT_EQ(recordOf(data / "config.bin"), recordOf(profiles / "game/config.bin"));

    pickFromChooser(session, 5);
    session.settle(800ms);
    for (const char* letter : {"n", "i", "g", "h", "t"}) session.key(letter);
    session.key("Return");
    EXPECT_TRUE(session.waitUntil([&] { return std::filesystem::exists(profiles / "night/config.bin"); }))
        << session.log();
    EXPECT_EQ(session.shownWindows(), 1u) << "a message box told of a failure";
    for (const auto& entry : std::filesystem::directory_iterator(profiles))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path() << " was left over";
    session.click((L::kExit.left + L::kExit.right) / 2, (L::kExit.top + L::kExit.bottom) / 2);
    EXPECT_EQ(session.waitForExit(), 0) << session.log();
}

}  // namespace
}  // namespace tarvik::desktop
