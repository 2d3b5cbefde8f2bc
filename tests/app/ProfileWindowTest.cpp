// The profiles in the window on the simulated mouse with real data files: the tray entries and
// the chooser list them, a load sends the record once and shows the notice, edits not yet
// applied are dropped only when the user agrees, the chooser's menu and keyboard, and a load
// made by another program followed.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <fstream>

#include "app/ShellFixture.h"
#include "session/FactoryRecord.h"
#include "session/Profiles.h"
#include "ui/SkinLayout.h"

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeRecord(const fs::path& file, const ConfigRecord& record) {
    const RecordBytes bytes = toBytes(record);
    std::ofstream(file, std::ios::binary) << '\1' << std::string(bytes.begin(), bytes.end());
}

ConfigRecord workRecord() {
    ConfigRecord record = factoryRecord();
    record.reportRateCode = 4;
    record.dpiLevel[1] = 2;
    return record;
}

// A data folder with the profiles "game" (the factory record) and "work" (the active one),
// and the window over it with its answers to the profile questions queued.
struct ProfileShell : SimulatedShell {
    ProfileShell() {
        qtApp();
        paths = dataPathsIn(skins.dir / "data");
        fs::create_directories(paths.dir);
        ProfileStore store(paths);
        writeRecord(paths.configBin, factoryRecord());
        EXPECT_TRUE(store.save("game", false).ok());
        writeRecord(paths.configBin, workRecord());
        EXPECT_TRUE(store.save("work", false).ok());
        build(paths, skins.root(), {}, /*profiles=*/true);
        window->askProfileName = [this](const QString& prompt, const QString&) -> std::optional<std::string> {
            prompts.push_back(prompt.toStdString());
            if (names.empty()) return std::nullopt;
            const std::string name = names.front();
            names.pop_front();
            return name;
        };
        window->confirmProfile = [this](const QString& question) {
            questions.push_back(question.toStdString());
            return agree;
        };
        window->startUp();
        window->show();
        messages.shown.clear();
    }
    ~ProfileShell() { teardown(); }

    ProfileChooser& chooser() { return *window->profiles()->chooser(); }
    QAction* menuAction(const QString& text) {
        for (QAction* action : chooser().menu().actions())
            if (action->text() == text) return action;
        return nullptr;
    }
    // Runs a menu entry as a click on it does; its work is queued behind the menu's closing.
    void choose(const QString& text) {
        QAction* action = menuAction(text);
        ASSERT_NE(action, nullptr) << text.toStdString();
        action->trigger();
        QCoreApplication::processEvents();
    }
    bool windowHolds(const ConfigRecord& record) { return toBytes(records.current) == toBytes(record); }

    TempSkins skins;
    DataPaths paths;
    std::deque<std::string> names;
    std::vector<std::string> prompts, questions;
    bool agree = true;
};

TEST(ProfileWindow, TrayAndChooserListTheProfilesAndALoadSendsTheRecordOnce) {
    ProfileShell shell;
    EXPECT_EQ(shell.tray.profiles, (std::vector<std::string>{"game", "work"}));
    EXPECT_EQ(shell.tray.activeProfile, "work");
    EXPECT_EQ(shell.chooser().active(), "work");
    ASSERT_NE(shell.menuAction("work"), nullptr);
    EXPECT_TRUE(shell.menuAction("work")->isChecked());
    EXPECT_FALSE(shell.menuAction("game")->isChecked());

    shell.sim.mouse().clearRecords();
    shell.tray.chooseProfile("game");
    EXPECT_TRUE(shell.windowHolds(factoryRecord()));
    EXPECT_EQ(readAll(shell.paths.configBin).substr(1),
              readAll(shell.paths.dir / "profiles/game/config.bin").substr(1));
    EXPECT_FALSE(shell.sim.mouse().commands().empty());
    ASSERT_FALSE(shell.tray.balloons.empty());
    EXPECT_EQ(shell.tray.balloons.back().text, "Profile game applied");
    EXPECT_EQ(shell.tray.activeProfile, "game");
    EXPECT_TRUE(shell.menuAction("game")->isChecked());

    // The mouse holds it now: choosing it again writes nothing to it.
    shell.sim.mouse().clearRecords();
    shell.tray.balloons.clear();
    shell.tray.chooseProfile("game");
    EXPECT_TRUE(shell.sim.mouse().commands().empty());
    ASSERT_EQ(shell.tray.balloons.size(), 1u);
    EXPECT_EQ(shell.tray.balloons.back().text, "Profile game applied");

    // An Apply of the window in between: the next load sends again.
    shell.records.current.reportRateCode = 2;
    shell.window->clickAt({layout::kApply.left + 5, layout::kApply.top + 5});
    shell.sim.mouse().clearRecords();
    shell.tray.chooseProfile("game");
    EXPECT_FALSE(shell.sim.mouse().commands().empty());
}

TEST(ProfileWindow, EditsNotYetAppliedAreDroppedOnlyWhenTheUserAgrees) {
    ProfileShell shell;
    shell.records.current.reportRateCode = 1;
    const ConfigRecord edited = shell.records.current;
    shell.agree = false;
    shell.choose("game");
    ASSERT_EQ(shell.questions.size(), 1u);
    EXPECT_EQ(shell.questions[0], "The changes not yet applied will be lost. Load profile game?");
    EXPECT_TRUE(shell.windowHolds(edited));
    EXPECT_EQ(shell.tray.activeProfile, "work");
    EXPECT_EQ(readAll(shell.paths.configBin).substr(1),
              readAll(shell.paths.dir / "profiles/work/config.bin").substr(1));

    shell.agree = true;
    shell.choose("game");
    EXPECT_TRUE(shell.windowHolds(factoryRecord()));
    EXPECT_EQ(shell.tray.activeProfile, "game");
    // Without edits nothing is asked.
    shell.questions.clear();
    shell.tray.chooseProfile("work");
    EXPECT_TRUE(shell.questions.empty());
    EXPECT_TRUE(shell.windowHolds(workRecord()));
}

TEST(ProfileWindow, ChooserSavesRenamesAndDeletesAndRefusesBadNames) {
    ProfileShell shell;
    shell.names = {"a/b", "late night"};
    shell.choose("Save As...");
    EXPECT_EQ(shell.prompts.size(), 2u) << "asked again after the refused name";
    ASSERT_EQ(shell.messages.shown.size(), 1u);
    EXPECT_NE(shell.messages.shown[0].first.find("'/'"), std::string::npos);
    EXPECT_EQ(shell.tray.profiles, (std::vector<std::string>{"game", "late night", "work"}));
    EXPECT_EQ(shell.chooser().active(), "late night");

    // Saving over an existing one asks first.
    shell.names = {"game"};
    shell.agree = false;
    shell.choose("Save As...");
    EXPECT_EQ(shell.questions.back(), "A profile named game exists. Replace it?");
    EXPECT_EQ(shell.chooser().active(), "late night");

    shell.names = {"night"};
    shell.choose("Rename...");
    EXPECT_EQ(shell.tray.profiles, (std::vector<std::string>{"game", "night", "work"}));
    EXPECT_EQ(shell.tray.activeProfile, "night");

    shell.agree = false;
    shell.choose("Delete...");
    EXPECT_EQ(shell.tray.profiles.size(), 3u);
    shell.agree = true;
    shell.choose("Delete...");
    EXPECT_EQ(shell.tray.profiles, (std::vector<std::string>{"game", "work"}));
    EXPECT_EQ(shell.chooser().active(), "");
    EXPECT_FALSE(shell.menuAction("Rename...")->isEnabled()) << "nothing to rename without an active profile";
    EXPECT_TRUE(shell.windowHolds(workRecord())) << "the settings in use stay";
}

TEST(ProfileWindow, TheChooserIsAKeyboardMenuButtonWithAName) {
    ProfileShell shell;
    ProfileChooser& chooser = shell.chooser();
    // Tab reaches it in the window's reading order, right after the page tabs.
    const auto& rows = shell.window->focusChain().rows();
    const auto at =
        std::find_if(rows.begin(), rows.end(), [&](const ui::ControlRow& r) { return r.widget == &chooser; });
    ASSERT_NE(at, rows.end());
    ASSERT_NE(at, rows.begin());
    EXPECT_EQ(std::prev(at)->role, ui::ControlRole::PageTab);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&chooser);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::ButtonMenu);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Profile");
    EXPECT_EQ(accessible->text(QAccessible::Description), "work");

    // Down opens the menu, as on every drop-down box; Escape closes it again.
    bool opened = false;
    QTimer::singleShot(100, [&] {
        opened = chooser.menu().isVisible();
        chooser.menu().close();
    });
    chooser.setFocus();
    QTest::keyClick(&chooser, Qt::Key_Down);
    EXPECT_TRUE(opened);
}

TEST(ProfileWindow, ALoadMadeElsewhereIsShown) {
    ProfileShell shell;
    ProfileStore elsewhere(shell.paths);
    ASSERT_TRUE(elsewhere.load("game").result.ok());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell.windowHolds(factoryRecord()); }, 5000));
    EXPECT_EQ(shell.tray.activeProfile, "game");
    EXPECT_TRUE(shell.questions.empty());

    // With edits not yet applied, the window asks before it drops them.
    shell.records.current.reportRateCode = 2;
    shell.agree = false;
    ASSERT_TRUE(elsewhere.load("work").result.ok());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shell.questions.empty(); }, 5000));
    EXPECT_EQ(shell.questions.back(),
              "Profile work was loaded by another program. Show it and drop the changes not yet applied?");
    EXPECT_EQ(shell.records.current.reportRateCode, 2);
}

}  // namespace
}  // namespace tarvik::test
