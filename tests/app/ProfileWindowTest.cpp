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
#include "session/SwitchRules.h"
#include "settings/TempFolder.h"
#include "ui/SkinLayout.h"

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;

using tarvik::test::readAll;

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
    // `language`: "Lan" of "str.ini" (empty: English).
    explicit ProfileShell(const std::string& language = "") {
        qtApp();
        paths = dataPathsIn(skins.dir / "data");
        fs::create_directories(paths.dir);
        if (!language.empty()) std::ofstream(paths.strIni) << "[Skins]\nLan=" << language << "\n";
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

// What "active-profile" claims the mouse holds: the applied digest, empty for nothing.
std::string claimed(const DataPaths& paths) { return ProfileStore(paths).active().appliedDigest; }

// The mouse pulled out 3, 10, 30 or 60 transfers into the window's Apply, its OK, or a profile
// load from the chooser or the tray, or one transfer of them failing: the window says that the
// mouse did not get all the settings, how far it got and what to do, never that the profile was
// applied; "active-profile" claims nothing, the files keep what the window saved, and OK keeps
// the window open for another Apply.
TEST(ProfileWindow, AnApplyOrLoadTheMouseDidNotTakeWholeIsToldAndNeverClaimed) {
    const struct Way {
        const char* name;
        void (*run)(ProfileShell&);
        bool load;
    } ways[] = {
        {"Apply",
         [](ProfileShell& s) {
             s.window->clickAt({layout::kApply.left + 5, layout::kApply.top + 5});
         },
         false},
        {"OK",
         [](ProfileShell& s) {
             s.window->clickAt({layout::kOk.left + 5, layout::kOk.top + 5});
         },
         false},
        {"chooser", [](ProfileShell& s) { s.choose("game"); }, true},
        {"tray", [](ProfileShell& s) { s.tray.chooseProfile("game"); }, true},
    };
    const struct Fault {
        const char* name;
        void (*arm)(simulator::SimulatorBackend&);
    } faults[] = {
        {"pulled after 3", [](simulator::SimulatorBackend& m) { m.unplugAfterTransfers(3); }},
        {"pulled after 10", [](simulator::SimulatorBackend& m) { m.unplugAfterTransfers(10); }},
        {"pulled after 30", [](simulator::SimulatorBackend& m) { m.unplugAfterTransfers(30); }},
        {"pulled after 60", [](simulator::SimulatorBackend& m) { m.unplugAfterTransfers(60); }},
        {"transfer 1 failing", [](simulator::SimulatorBackend& m) { m.failTransfer(1); }},
        {"transfer 100 failing", [](simulator::SimulatorBackend& m) { m.failTransfer(100); }},
    };
    for (const Way& way : ways) {
        for (const Fault& fault : faults) {
            SCOPED_TRACE(std::string(way.name) + ", " + fault.name);
            ProfileShell shell;
            shell.records.current.reportRateCode = 2;  // an edit, which Apply saves whatever the mouse took
            if (way.load) shell.records.commit();
            fault.arm(shell.sim);
            way.run(shell);
            ASSERT_EQ(shell.messages.shown.size(), 1u);
            const auto& [text, caption] = shell.messages.shown[0];
            EXPECT_EQ(caption, "Warning");
            const std::string start = way.load ? "Profile game is loaded, but the mouse did not get all of it: only "
                                               : "The mouse did not get all the settings: only ";
            const std::string end = way.load ? " of 40 commands went through. Plug the mouse back in and press Apply."
                                             : " of 40 commands went through. The settings are saved. Plug the mouse "
                                               "back in and press Apply again.";
            EXPECT_TRUE(text.starts_with(start) && text.ends_with(end)) << text;
            for (const auto& balloon : shell.tray.balloons) EXPECT_EQ(balloon.text.find("applied"), std::string::npos);
            EXPECT_EQ(claimed(shell.paths), "");
            const ConfigRecord saved = way.load ? factoryRecord() : shell.records.current;
            const RecordBytes bytes = toBytes(saved);
            EXPECT_EQ(readAll(shell.paths.configBin).substr(1), std::string(bytes.begin(), bytes.end()));
            EXPECT_TRUE(shell.windowHolds(saved));
            EXPECT_TRUE(shell.window->isVisible()) << "kept for another Apply";
        }
    }
}

// The same in the other two languages, with the numbers in their places; and an apply the mouse
// took whole tells nothing and is remembered.
TEST(ProfileWindow, TheFailureIsToldInTheInterfaceLanguage) {
    const std::pair<const char*, const char*> languages[] = {
        {"CHS", "鼠标没有收到全部设置：40 条命令中只有 2 条送达。设置已保存。请重新插好鼠标，再按一次“应用”。"},
        {"CHT", "滑鼠沒有收到全部設定：40 條命令中只有 2 條送達。設定已儲存。請重新插好滑鼠，再按一次「應用」。"},
    };
    for (const auto& [language, told] : languages) {
        SCOPED_TRACE(language);
        ProfileShell shell(language);
        shell.sim.unplugAfterTransfers(3);
        shell.window->clickAt({layout::kApply.left + 5, layout::kApply.top + 5});
        ASSERT_EQ(shell.messages.shown.size(), 1u);
        EXPECT_EQ(shell.messages.shown[0].first, told);
    }
    ProfileShell shell;
    shell.window->clickAt({layout::kApply.left + 5, layout::kApply.top + 5});
    EXPECT_TRUE(shell.messages.shown.empty());
    EXPECT_EQ(claimed(shell.paths), recordDigest(shell.records.current));
}

// A switch never drops edits not yet applied: it waits, says so, and goes once they are cancelled.
TEST(ProfileWindow, AnAutomaticSwitchWaitsForTheEditsAndSaysSo) {
    ProfileShell shell;
    ASSERT_EQ(editSwitchRules(shell.paths,
                              [](SwitchRules& rules) {
                                  rules.on = true;
                                  rules.settleMs = 0;
                                  rules.intervalMs = 0;
                                  setRule(rules, "Alpha", "game");
                              }),
              "");
    // The window follows the rules file as tarvikctl changes it.
    for (int i = 0; i < 100 && !shell.tray.autoSwitch.value_or(false); ++i) QTest::qWait(20);
    ASSERT_EQ(shell.tray.autoSwitch, std::optional<bool>(true));
    shell.records.current.reportRateCode = 1;
    const ConfigRecord edited = shell.records.current;
    shell.tray.balloons.clear();
    shell.activeWindow.bringToFront("alpha");
    shell.window->autoSwitching()->frontChanged();
    EXPECT_TRUE(shell.windowHolds(edited));
    EXPECT_EQ(shell.tray.activeProfile, "work");
    ASSERT_EQ(shell.tray.balloons.size(), 1u);
    EXPECT_EQ(shell.tray.balloons[0].text,
              "alpha is in front: profile game waits until the changes are applied or cancelled");
    EXPECT_TRUE(shell.questions.empty()) << "a switch asks nothing";

    shell.window->clickAt({layout::kCancel.left + 5, layout::kCancel.top + 5});
    EXPECT_TRUE(shell.windowHolds(factoryRecord()));
    EXPECT_EQ(shell.tray.activeProfile, "game");
    EXPECT_EQ(shell.tray.balloons.back().text, "Profile game applied");
    EXPECT_EQ(writesOn(readSwitchRules(shell.paths).rules, localDay()), 1);

    // The tray's item turns switching off in the file.
    shell.tray.chooseAutoSwitch();
    EXPECT_FALSE(readSwitchRules(shell.paths).rules.on);
    EXPECT_EQ(shell.tray.autoSwitch, std::optional<bool>(false));
}

}  // namespace
}  // namespace tarvik::test
