// The main window over test doubles, offscreen: start-up order, regions, hiding and exiting,
// the tray and every notice balloon.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include <filesystem>

#include "app/ShellFixture.h"
#include "performance/DpiTables.h"

namespace tarvik::test {
namespace {

class ShellWindow : public ::testing::Test, protected ShellRig {
protected:
    void start() {
        window = makeWindow();
        ASSERT_EQ(window->startUp(), MainWindow::InitResult::Ready);
        window->show();
    }
    void click(int x, int y) { QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(x, y)); }
    QRgb pixel(int x, int y) const { return window->canvas().pixel(x, y); }

    std::unique_ptr<MainWindow> window;
};

TEST_F(ShellWindow, StartsUpInItsFixedOrder) {
    start();
    EXPECT_EQ(log, (StepLog{"instance", "tray", "find", "createListener", "resume", "monitor", "config", "language",
                            "interface", "skinFolder", "fonts", "sync"}));
    EXPECT_EQ(tray.tip, "Gaming Mouse Setting");
    EXPECT_EQ(instance.askedFor, "TarvikMutex");
    EXPECT_EQ(window->size(), QSize(890, 660));
    EXPECT_EQ(window->pageState(), PageState::Basic);
    EXPECT_EQ(pixel(400, 300), QColor(kBasicColor).rgb());
    // Without udev the program still runs; the user is told hotplug is off.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, "RegisterDeviceNotification failed!!!");
}

TEST_F(ShellWindow, ASecondCopyCallsTheFirstAndStopsBeforeDoingAnything) {
    instance.first = false;
    window = makeWindow();
    EXPECT_EQ(window->startUp(), MainWindow::InitResult::AlreadyRunning);
    EXPECT_EQ(log, StepLog{"instance"});
    EXPECT_FALSE(tray.shown);
    EXPECT_EQ(instance.calledOwner, "TarvikMutex");  // the running copy is asked to show its window
}

// The login entry's start finds Tarvik running already: the window there stays as it is.
TEST_F(ShellWindow, ASecondCopyStartedHiddenLeavesTheFirstAlone) {
    instance.first = false;
    auto services = this->services(session, data, recordingHooks());
    services.startHidden = true;
    MainWindow second(std::move(services), records);
    EXPECT_EQ(second.startUp(), MainWindow::InitResult::AlreadyRunning);
    EXPECT_EQ(instance.calledOwner, "");
}

// Without a usable mouse the frame works and the Basic tab says why; hotplug brings the page.
TEST_F(ShellWindow, WithoutAUsableMouseTheBasicTabSaysWhyUntilItArrives) {
    const struct {
        MouseScan found;
        DialogText note;
    } cases[] = {
        {MouseScan::Absent, DialogText::NoMouseNote},
        {MouseScan::Failed, DialogText::NoMouseNote},
        {MouseScan::NotOpenable, DialogText::MouseNotOpenableNote},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.found));
        log.clear();
        session.resumes = 0;
        session.mousePresent = false;
        session.absence = c.found;
        debugLog.clear();
        start();
        EXPECT_EQ(tray.balloons.back(),
                  (platform::FakeTray::Balloon{"Warning", "The system did not detect the gaming mouse!", 100}));
        EXPECT_EQ(window->pageState(), PageState::Basic);
        EXPECT_EQ(window->basicNote(), c.note);
        EXPECT_EQ(std::count(log.begin(), log.end(), "sync"), 0);
        EXPECT_EQ(session.resumes, 0);
        // The frame's own controls are drawn: the OK/Apply/Cancel buttons and the page art.
        EXPECT_EQ(pixel(570, 641), QColor(kNormalColor).rgb());
        EXPECT_NE(std::find_if(debugLog.begin(), debugLog.end(),
                               [&](const std::string& line) {
                                   return line.starts_with("page note: ") &&
                                          line.find(dialogText(c.note, LanguageId::EN).substr(0, 20)) !=
                                              std::string::npos;
                               }),
                  debugLog.end());
        click(600, 630);  // OK does nothing without the mouse
        EXPECT_EQ(session.applies, 0);
        EXPECT_TRUE(window->isVisible());
        click(80, 70);  // the Advanced page works without the mouse
        EXPECT_EQ(window->pageState(), PageState::Advanced);
        EXPECT_EQ(window->basicNote(), std::nullopt);
        click(30, 70);
        EXPECT_EQ(window->basicNote(), c.note);

        window->hide();
        tray.click();  // still absent: the warning again, the window stays hidden
        EXPECT_EQ(tray.balloons.back().title, "Warning");
        EXPECT_FALSE(window->isVisible());
        tray.chooseShow();  // "Show Tarvik" always leads back, to the note
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->basicNote(), c.note);
        window->hide();

        session.arrive();
        session.arrive();
        EXPECT_EQ(session.resumes, 1);
        window->OnMouseChange(DeviceSession::Change::Found);  // the hotplug notice builds the page
        EXPECT_EQ(window->basicNote(), std::nullopt);
        EXPECT_EQ(std::count(log.begin(), log.end(), "sync"), 1);
        tray.click();
        EXPECT_EQ(window->pageState(), PageState::Basic);
        EXPECT_TRUE(window->isVisible());

        window->OnMouseChange(DeviceSession::Change::Lost);  // gone again: hidden, and the note when back
        EXPECT_FALSE(window->isVisible());
        session.isConnected = false;
        window->OnSecondStart();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->basicNote(), c.note);
        window->teardown();
    }
}

// The handshake's notice comes before "str.ini" is read; its balloon, title and text, waits
// for the language.
TEST_F(ShellWindow, StartUpBalloonSpeaksTheInterfaceLanguage) {
    const struct {
        LanguageId language;
        const char* title;
        const char* text;
    } cases[] = {
        {LanguageId::EN, "Info", "The system detect the gaming mouse."},
        {LanguageId::CHS, "信息", "系统检测到游戏鼠标。"},
        {LanguageId::CHT, "資訊", "系統檢測到遊戲滑鼠。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        data.lan = c.language;
        tray.balloons.clear();
        start();
        EXPECT_EQ(tray.balloons, (std::vector<platform::FakeTray::Balloon>{{c.title, c.text, 100}}));
        window->teardown();
    }
}

// The tray menu's own items follow the interface language, as the window does.
TEST_F(ShellWindow, TheTrayMenuSpeaksTheInterfaceLanguage) {
    const struct {
        LanguageId language;
        const char* show;
        const char* startWithDesktop;
        const char* exit;
    } cases[] = {
        {LanguageId::EN, "Show Tarvik", "Start with the desktop", "Exit"},
        {LanguageId::CHS, "显示 Tarvik", "随桌面启动", "退出"},
        {LanguageId::CHT, "顯示 Tarvik", "隨桌面啟動", "退出"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        data.lan = c.language;
        start();
        EXPECT_EQ(tray.menuTexts.show, c.show);
        EXPECT_EQ(tray.menuTexts.startWithDesktop, c.startWithDesktop);
        EXPECT_EQ(tray.menuTexts.exit, c.exit);
        ASSERT_NE(window->startWithDesktop(), nullptr);
        EXPECT_EQ(window->startWithDesktop()->box()->text().toStdString(), c.startWithDesktop);
        window->teardown();
    }
}

// The footer's box and the tray's item switch the login entry and both show what it is, after
// a change from either side and when the entry was there before the start; a write that fails
// is told with the reason and leaves both showing the entry unchanged.
TEST_F(ShellWindow, StartWithTheDesktopSwitchesTheLoginEntryFromTheWindowAndTheTray) {
    start();
    StartWithDesktopBox& box = *window->startWithDesktop()->box();
    EXPECT_FALSE(box.isChecked()) << "off by default";
    EXPECT_EQ(tray.startWithDesktop, false);

    const auto clickBox = [&box] { QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(60, 10)); };
    clickBox();  // on the label: the whole box answers
    ASSERT_TRUE(autostart.entry.has_value());
    EXPECT_EQ(autostart.entry->program, "/usr/bin/tarvik");
    EXPECT_EQ(autostart.entry->arguments, std::vector<std::string>{"--hidden"});
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(tray.startWithDesktop, true);

    tray.chooseStartWithDesktop();
    EXPECT_FALSE(autostart.entry.has_value());
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(tray.startWithDesktop, false);

    autostart.failure = "could not write /home/u/.config/autostart/tarvik.desktop: Permission denied";
    clickBox();
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(tray.startWithDesktop, false);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_NE(messages.shown.back().first.find(autostart.failure), std::string::npos) << messages.shown.back().first;
    window->teardown();

    autostart.failure.clear();
    autostart.entry = platform::LaunchCommand{"/usr/bin/tarvik", {"--hidden"}};  // switched on by tarvikctl
    start();
    EXPECT_TRUE(window->startWithDesktop()->box()->isChecked());
    EXPECT_EQ(tray.startWithDesktop, true);
}

// The frame's controls a click reaches, in the order they run (the page's rows aside).
TEST_F(ShellWindow, ClicksReachTheFrameControlsInTheirOrder) {
    start();
    struct Case {
        int x, y;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {562, 623, {"ok"}},
        {665, 643, {"ok"}},
        {666, 630, {"ok", "apply"}},  // the shared edge runs both, OK first
        {667, 630, {"apply"}},
        {770, 630, {"apply", "cancel"}},  // likewise Apply, then Cancel
        {874, 643, {"cancel"}},
        {875, 630, {}},  // right edges are outside
        {770, 644, {}},  // so are bottom edges
        {701, 5, {"skins"}},
        {825, 5, {"hide"}},
        {867, 22, {"exit"}},
        {14, 54, {"tab.basic"}},
        {99, 93, {"tab.advanced"}},
        {57, 70, {}},  // between the tabs: the page's
        {261, 626, {"help"}},
        {452, 645, {"help"}},
        {400, 300, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x << " y=" << c.y);
        std::vector<std::string> hits;
        for (const ui::ControlRow* row : ui::rowsClickedAt(window->focusChain().rows(), c.x, c.y))
            if (!row->id.startsWith(QStringLiteral("basic."))) hits.push_back(row->id.toStdString());
        EXPECT_EQ(hits, c.expected);
    }
}

TEST_F(ShellWindow, RegionsRunTheirActions) {
    struct Case {
        int x, y;
        int applies;
        bool visible;
        PageState page;
        bool cancelled;
    };
    const Case cases[] = {
        {600, 630, 1, false, PageState::Basic, false},  // OK: apply, hide
        {666, 630, 2, false, PageState::Basic, false},  // OK and Apply
        {700, 630, 1, true, PageState::Basic, false},   // Apply stays
        {770, 630, 1, false, PageState::Basic, true},   // Apply, then Cancel
        {800, 630, 0, false, PageState::Basic, true},   // Cancel
        {830, 10, 0, false, PageState::Basic, false},   // Hide
        {80, 70, 0, true, PageState::Advanced, false},  // Advanced tab
        {400, 300, 0, true, PageState::Basic, false},   // the page's own area
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x << " y=" << c.y);
        log.clear();
        session.applies = 0;
        start();
        records.current.dpiLevel[0] = 9;  // an edit Cancel must undo
        click(c.x, c.y);
        EXPECT_EQ(session.applies, c.applies);
        EXPECT_EQ(window->isVisible(), c.visible);
        EXPECT_EQ(window->pageState(), c.page);
        // Cancel reverts to the last commit, which an Apply on the shared edge has just made,
        // and reads the saved captions back at once, before any way of showing the window.
        EXPECT_EQ(records.current.dpiLevel[0], c.cancelled && c.applies == 0 ? 1 : 9);
        EXPECT_EQ(std::count(log.begin(), log.end(), "reloadInterface"), c.cancelled ? 1 : 0);
        if (c.applies > 0) {
            EXPECT_EQ(records.saved.dpiLevel[0], 9);
        }
        EXPECT_FALSE(exitCode);
    }
}

TEST_F(ShellWindow, TabsSwitchPagesAndTheWebLinkOpensTheHelpPageThatExists) {
    start();
    click(80, 70);
    EXPECT_EQ(pixel(400, 300), QColor(kAdvancedColor).rgb());
    click(30, 70);
    EXPECT_EQ(pixel(400, 300), QColor(kBasicColor).rgb());
    EXPECT_EQ(std::count(log.begin(), log.end(), "sync"), 1);  // only the first Basic build syncs
    // Run from the build folder: the installed README, or else the source tree's.
    const std::size_t notes = messages.shown.size();
    click(300, 630);
    ASSERT_EQ(urls.opened.size(), 1u);
    const std::string opened = urls.opened[0];
    EXPECT_TRUE(opened.starts_with("file://") && opened.ends_with("/README.md")) << opened;
    EXPECT_TRUE(std::filesystem::is_regular_file(opened.substr(7))) << opened;
    EXPECT_EQ(messages.shown.size(), notes) << "a help page exists: nothing to say";

    // Nothing on the desktop opens it: the message gives the page's path to open by hand.
    urls.handled = false;
    click(300, 630);
    ASSERT_EQ(messages.shown.size(), notes + 1);
    EXPECT_NE(messages.shown.back().first.find(opened.substr(7)), std::string::npos) << messages.shown.back().first;
}

TEST_F(ShellWindow, EnterEscapeAndCloseOnlyHide) {
    start();
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        window->show();
        QTest::keyClick(window.get(), static_cast<Qt::Key>(key));
        EXPECT_FALSE(window->isVisible());
    }
    window->show();
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(exitCode);
}

TEST_F(ShellWindow, ExitRegionAndTrayExitTearDownAndEndWithZero) {
    for (bool fromTray : {false, true}) {
        SCOPED_TRACE(fromTray ? "tray Exit" : "Exit region");
        exitCode.reset();
        log.clear();
        start();
        if (fromTray) tray.chooseExit();
        else click(855, 10);
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(log.back(), "teardown");
        EXPECT_FALSE(tray.shown);
    }
}

TEST_F(ShellWindow, CancelRebuildsThePageWithFreshSettingsAndTheTrayShowsIt) {
    start();
    const auto reloads = [&] { return std::count(log.begin(), log.end(), "reloadInterface"); };
    click(800, 630);
    EXPECT_EQ(reloads(), 1);
    tray.click();
    EXPECT_EQ(reloads(), 1) << "the way back rebuilds nothing more";
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ShellWindow, EveryNoticeShowsItsBalloonOrNothingAndIsLogged) {
    start();
    tray.balloons.clear();
    debugLog.clear();
    struct Case {
        int code, value;
        const char* title;
        const char* text;
        int timeout;
    };
    // DPI labels of sensor 0 for the levels the doubles load (1, 3, 5, 7).
    const std::string stage2 = "Switch DPI into the second stage " + std::string(DpiLabel(0, 3));
    const Case cases[] = {
        {5, 1, "Info", "Switch report rate into 1000HZ", 5000},
        {5, 2, "Info", "Switch report rate into 500HZ", 5000},
        {5, 4, "Info", "Switch report rate into 250HZ", 5000},
        {5, 8, "Info", "Switch report rate into 125HZ", 5000},
        {5, 3, nullptr, nullptr, 0},
        {7, 2, "Info", stage2.c_str(), 5000},
        {7, 9, nullptr, nullptr, 0},
        {8, 1, "Info", "Switch to key matrix 1", 5000},
        {8, 2, "Info", "Switch to key matrix 2", 5000},
        {8, 3, nullptr, nullptr, 0},
        {9, 12, "Info", "Switch to macro key12", 5000},
        {9, 0, nullptr, nullptr, 0},
        {14, 0, "Info", "The system detect the gaming mouse.", 100},
        {15, 0, "Warning", "The system did not detect the gaming mouse!", 100},
        {3, 1, nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " value " << c.value);
        const std::size_t before = tray.balloons.size();
        window->OnDeviceNotice(c.code, c.value);
        if (!c.title) {
            EXPECT_EQ(tray.balloons.size(), before);
            continue;
        }
        ASSERT_EQ(tray.balloons.size(), before + 1);
        EXPECT_EQ(tray.balloons.back(), (platform::FakeTray::Balloon{c.title, c.text, c.timeout}));
        EXPECT_NE(debugLog.back().find(c.text), std::string::npos);
    }
    EXPECT_EQ(debugLog.size(), tray.balloons.size());
}

TEST_F(ShellWindow, WithoutATrayHideMinimisesAndNoticesBecomeNotifications) {
    tray.hasTray = false;
    start();
    EXPECT_FALSE(tray.shown);
    EXPECT_NE(window->windowType(), Qt::Tool);  // keeps its taskbar entry
    click(830, 10);
    EXPECT_TRUE(window->isMinimized());
    window->OnDeviceNotice(noticeNumber(NoticeCode::KeyMatrix), 2);
    ASSERT_FALSE(notifier.notes.empty());
    EXPECT_EQ(notifier.notes.back().text, "Switch to key matrix 2");
    EXPECT_TRUE(tray.balloons.empty());
}

TEST_F(ShellWindow, HoverGoesFromOkToCancelInOneRepaint) {
    start();
    QTest::mouseMove(window.get(), QPoint(600, 630));
    EXPECT_EQ(pixel(600, 640), QColor(kOverColor).rgb());
    const int copies = window->canvasCopies();
    QTest::mouseMove(window.get(), QPoint(800, 630));
    EXPECT_EQ(window->canvasCopies(), copies + 1);
    EXPECT_EQ(pixel(600, 640), QColor(kNormalColor).rgb());
    EXPECT_EQ(pixel(800, 640), QColor(kOverColor).rgb());
    QTest::mouseMove(window.get(), QPoint(801, 631));  // same button: nothing to redraw
    EXPECT_EQ(window->canvasCopies(), copies + 1);
}

}  // namespace
}  // namespace tarvik::test
