// The real `tarvik --simulate` under Xvfb with a placing window manager and a private session
// bus whose StatusNotifierWatcher is a fake (sni_probe.py): the item registers, says it is no
// mere menu, answers Activate, SecondaryActivate and ContextMenu as the panels send them, and its
// menu (com.canonical.dbusmenu) leads back to the window, switches "Start with the desktop" and
// ends the program; the window comes back where the user dragged it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "desktop/DesktopSession.h"
#include "desktop/PrivateBus.h"

namespace tarvik::desktop {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The bus name of the item registered last with the fake watcher, "" before any.
std::string registeredItem(const fs::path& file) {
    const std::vector<std::string> names = lines(readFile(file));
    return names.empty() ? "" : names.back();
}

fs::path scratchDir() { return fs::temp_directory_path() / ("tarvik-tray-" + std::to_string(::getpid())); }

struct Fixture {
    explicit Fixture(const std::string& language = "", std::vector<std::string> args = {},
                     const std::string& screen = "")
        : busDir((fs::create_directories(scratchDir()), scratchDir())),
          bus(busDir, "/usr/bin/python3 " + std::string(TARVIK_SNI_PROBE) + " watch " +
                          shellWord((busDir / "registered").string())),
          session([&] {
              SessionOptions options;
              options.args = {"--simulate"};
              options.args.insert(options.args.end(), args.begin(), args.end());
              options.language = language;
              options.placesWindows = true;
              options.env = {{"DBUS_SESSION_BUS_ADDRESS", bus.address()}};
              if (!screen.empty()) options.screen = screen;
              return options;
          }()) {}
    ~Fixture() {
        std::error_code ignored;
        fs::remove_all(busDir, ignored);
    }

    // The item registered with the watcher, and the window up unless it starts hidden.
    bool start(bool hidden = false) {
        // The program looks for the panel once, as it starts: the watcher must be there first.
        const bool panel = session.waitUntil([this] { return fs::exists(busDir / "registered"); }, 20s);
        return panel && !bus.address().empty() && session.start() && (hidden || session.mainWindow()) &&
               session.waitUntil([this] { return !item().empty(); }, 20s);
    }
    Output probe(const std::string& arguments) {
        return run("env DBUS_SESSION_BUS_ADDRESS=" + shellWord(bus.address()) + " /usr/bin/python3 " +
                   TARVIK_SNI_PROBE + " " + arguments);
    }
    Output ask(const std::string& command, const std::string& rest = "") {
        return probe(command + " " + shellWord(item()) + (rest.empty() ? "" : " " + rest));
    }
    // The menu's items: type, label, toggle type, toggle state, enabled.
    std::vector<std::string> menu() { return lines(ask("menu").text); }
    fs::path autostartEntry() const { return session.dataDir().parent_path() / "config/autostart/tarvik.desktop"; }

    fs::path busDir;
    PrivateBus bus;  // the panel: a fake StatusNotifierWatcher on it
    std::string item() const { return registeredItem(busDir / "registered"); }
    DesktopSession session;
};

struct MenuCase {
    const char* lan;
    std::vector<std::string> items;
};

class TrayMenu : public ::testing::TestWithParam<MenuCase> {};

// What GNOME's AppIndicator extension and KDE read: an item that takes clicks itself, and a menu
// that starts with the way back to the window, in the interface language.
TEST_P(TrayMenu, TheItemIsNoMereMenuAndItsMenuStartsWithTheWayBack) {
    Fixture f(GetParam().lan);
    ASSERT_TRUE(f.start()) << f.session.error() << f.session.log();
    const Output props = f.ask("props");
    ASSERT_EQ(props.code, 0) << props.text;
    for (const char* line : {"Id\ttarvik", "Status\tActive", "ItemIsMenu\tFalse", "Menu\t/MenuBar", "IconName\ttarvik",
                             "ToolTip\tGaming Mouse Setting"})
        EXPECT_NE(props.text.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << props.text;
    EXPECT_NE(props.text.find("16x16:1024"), std::string::npos) << props.text;  // pixmaps for hosts without the theme
    EXPECT_EQ(f.menu(), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Languages, TrayMenu,
                         ::testing::Values(MenuCase{"",
                                                    {"standard\tShow Tarvik\t\t\ttrue", "separator\t\t\t\ttrue",
                                                     "standard\tStart with the desktop\tcheckmark\t0\ttrue",
                                                     "separator\t\t\t\ttrue", "standard\tExit\t\t\ttrue"}},
                                           MenuCase{"CHS",
                                                    {"standard\t显示 Tarvik\t\t\ttrue", "separator\t\t\t\ttrue",
                                                     "standard\t随桌面启动\tcheckmark\t0\ttrue",
                                                     "separator\t\t\t\ttrue", "standard\t退出\t\t\ttrue"}}),
                         [](const auto& info) { return std::string(*info.param.lan ? info.param.lan : "EN"); });

// A click (Activate), a middle click (SecondaryActivate) and "Show Tarvik" each bring the hidden
// window back, where the user dragged it: the window manager places a window mapped anew unless
// it asks for its place.
TEST(TrayRequests, EachWayBackShowsTheWindowWhereTheUserLeftIt) {
    Fixture f;
    ASSERT_TRUE(f.start()) << f.session.error() << f.session.log();
    const TopWindow placed = *f.session.mainWindow();
    f.session.drag(300, 15, -150, 60);  // the title bar
    ASSERT_TRUE(f.session.waitUntil([&] { return f.session.mainWindow()->x == placed.x - 150; }))
        << "the window manager did not move the window: " << f.session.mainWindow()->x << f.session.log();
    const TopWindow left = *f.session.mainWindow();
    EXPECT_EQ(left.y, placed.y + 60);

    const std::pair<const char*, std::string> ways[] = {
        {"Activate", "call " + shellWord(f.item()) + " Activate 0 0"},
        {"SecondaryActivate", "call " + shellWord(f.item()) + " SecondaryActivate 0 0"},
        {"Show Tarvik", "click " + shellWord(f.item()) + " " + shellWord("Show Tarvik")},
    };
    for (const auto& [name, request] : ways) {
        SCOPED_TRACE(name);
        f.session.key("Escape");
        ASSERT_TRUE(f.session.waitUntilViewable(false));
        ASSERT_EQ(f.probe(request).code, 0);
        ASSERT_TRUE(f.session.waitUntilViewable(true)) << f.session.log();
        const TopWindow back = *f.session.mainWindow();
        EXPECT_EQ(back.x, left.x);
        EXPECT_EQ(back.y, left.y);
    }
}

// On a screen smaller than the window the scaled window is dragged by its scaled title bar,
// hidden and shown: it comes back where the user left it, at the same scaled size.
TEST(TrayRequests, TheScaledWindowComesBackWhereTheUserLeftIt) {
    Fixture f("", {}, "1024x600x24");
    ASSERT_TRUE(f.start()) << f.session.error() << f.session.log();
    const TopWindow placed = *f.session.mainWindow();
    ASSERT_EQ(placed.height, 600) << "scaled to the screen";
    f.session.drag(270, 12, -60, 25);  // the title bar, scaled
    ASSERT_TRUE(f.session.waitUntil([&] { return f.session.mainWindow()->x == placed.x - 60; }))
        << "the window manager did not move the window: " << f.session.mainWindow()->x << f.session.log();
    const TopWindow left = *f.session.mainWindow();
    f.session.key("Escape");
    ASSERT_TRUE(f.session.waitUntilViewable(false));
    ASSERT_EQ(f.ask("call", "Activate 0 0").code, 0);
    ASSERT_TRUE(f.session.waitUntilViewable(true)) << f.session.log();
    const TopWindow back = *f.session.mainWindow();
    EXPECT_EQ(back.x, left.x);
    EXPECT_EQ(back.y, placed.y + 25);
    EXPECT_EQ(back.width, placed.width);
    EXPECT_EQ(back.height, placed.height);
}

// The login entry's start: only the tray item, until the item is clicked.
TEST(TrayRequests, AHiddenStartShowsNothingButTheItem) {
    Fixture f("", {"--hidden"});
    ASSERT_TRUE(f.start(true)) << f.session.error() << f.session.log();
    f.session.settle(1s);
    for (const TopWindow& w : f.session.windows()) EXPECT_FALSE(w.viewable) << w.title;
    ASSERT_EQ(f.ask("call", "Activate 0 0").code, 0);
    EXPECT_TRUE(f.session.mainWindow()) << f.session.log();
}

// swaybar draws no menu: its right click asks the item for one, which opens at the point given.
TEST(TrayRequests, ContextMenuOpensTheMenuWhereThePanelAsks) {
    Fixture f;
    ASSERT_TRUE(f.start()) << f.session.error() << f.session.log();
    const auto popups = [&] {
        std::vector<TopWindow> found;
        for (const TopWindow& w : f.session.windows())
            if (w.viewable && w.width < 400 && w.height > 40) found.push_back(w);
        return found;
    };
    ASSERT_EQ(f.ask("call", "ContextMenu 1000 700").code, 0);
    ASSERT_TRUE(f.session.waitUntil([&] { return !popups().empty(); })) << f.session.log();
    const TopWindow menu = popups().front();
    // Qt keeps the menu on the screen: it opens at the point or just above and left of it.
    EXPECT_LE(menu.x, 1000);
    EXPECT_GE(menu.x + menu.width, 1000 - 2);
    EXPECT_LE(menu.y, 700);
    EXPECT_GE(menu.y + menu.height, 700 - 2);
    f.session.key("Escape");
    EXPECT_TRUE(f.session.waitUntil([&] { return popups().empty(); }));
}

// The menu's check item writes and removes the login entry and shows its state; Exit ends the program.
TEST(TrayRequests, TheMenuSwitchesTheLoginEntryAndExits) {
    Fixture f;
    ASSERT_TRUE(f.start()) << f.session.error() << f.session.log();
    ASSERT_EQ(f.ask("click", shellWord("Start with the desktop")).code, 0);
    ASSERT_TRUE(f.session.waitUntil([&] { return fs::exists(f.autostartEntry()); }));
    const std::string entry = readFile(f.autostartEntry());
    EXPECT_NE(entry.find("Exec=" + std::string(TARVIK_BINARY) + " --hidden --data-dir " + f.session.dataDir().string() +
                         "\n"),
              std::string::npos)
        << entry;
    ASSERT_TRUE(f.session.waitUntil([&] {
        return f.menu()[2] == "standard\tStart with the desktop\tcheckmark\t1\ttrue";
    })) << f.menu()[2];

    ASSERT_EQ(f.ask("click", shellWord("Start with the desktop")).code, 0);
    ASSERT_TRUE(f.session.waitUntil([&] { return !fs::exists(f.autostartEntry()); }));

    ASSERT_EQ(f.ask("click", "Exit").code, 0);
    EXPECT_EQ(f.session.waitForExit(), 0);
}

}  // namespace
}  // namespace tarvik::desktop
