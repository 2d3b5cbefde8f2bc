// The real `tarvik --simulate` read through AT-SPI (a private D-Bus session with the
// accessibility bus) and worked with xdotool keys only: names and roles in two languages, the Tab
// order, a keyboard-only edit that reaches the mouse, and Apply pressed by assistive technology.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "desktop/DesktopSession.h"
#include "desktop/PrivateBus.h"
#include "ui/SkinLayout.h"

namespace tarvik::desktop {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) out.push_back(field);
    if (!line.empty() && line.back() == '\t') out.emplace_back();
    return out;
}

fs::path scratchDir() { return fs::temp_directory_path() / ("tarvik-a11y-" + std::to_string(::getpid())); }

struct Fixture {
    // `screen` and `windowManager` as in SessionOptions (empty: the session's own).
    explicit Fixture(const std::string& language = "", std::vector<std::string> args = {},
                     const std::string& screen = "", const std::string& windowManager = "")
        : busDir(scratchDir()),
          bus((fs::create_directories(busDir), busDir), "/usr/libexec/at-spi-bus-launcher --launch-immediately"),
          session([&] {
              SessionOptions options;
              options.args = {"--simulate"};
              options.args.insert(options.args.end(), args.begin(), args.end());
              options.language = language;
              options.env = {{"DBUS_SESSION_BUS_ADDRESS", bus.address()}, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}};
              if (!screen.empty()) options.screen = screen;
              options.windowManagerProgram = windowManager;
              return options;
          }()) {}
    ~Fixture() {
        std::error_code ignored;
        fs::remove_all(busDir, ignored);
    }

    bool start() {
        if (bus.address().empty()) return false;
        if (!session.start() || !session.mainWindow()) return false;
        // The window's controls reach the accessibility bus a moment after the window maps.
        return session.waitUntil([this] { return probe("dump").text.find("2\tpush button\t") != std::string::npos; },
                                 30s);
    }
    // The AT-SPI reader (python3-pyatspi: the system's Python, whatever python comes first on PATH).
    Output probe(const std::string& arguments) {
        return run("env DISPLAY=" + session.display() + " DBUS_SESSION_BUS_ADDRESS=" + shellWord(bus.address()) +
                   " /usr/bin/python3 " + TARVIK_ATSPI_PROBE + " " + arguments);
    }
    // role, name, actions, states of every object, in tree order.
    std::vector<std::vector<std::string>> dump() {
        std::vector<std::vector<std::string>> rows;
        for (const std::string& line : lines(probe("dump").text)) rows.push_back(fields(line));
        return rows;
    }
    std::string focused() {
        std::vector<std::string> out = lines(probe("focused").text);
        return out.empty() ? "" : out.back();
    }

    fs::path busDir;
    PrivateBus bus;  // with the accessibility bus launched on it
    DesktopSession session;
};

struct Control {
    const char* role;
    const char* name;
    const char* value = nullptr;  // what it is set to as a screen reader reads it; nullptr: not checked
};

struct LanguageCase {
    const char* lan;
    std::vector<Control> controls;
};

// The Basic page as a screen reader finds it, in English and Simplified Chinese.
class ControlNames : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(ControlNames, EveryControlIsNamedWithItsRoleAndActions) {
    Fixture f(GetParam().lan);
    ASSERT_TRUE(f.start()) << f.session.error() << f.session.log();
    const auto objects = f.dump();
    std::map<std::pair<std::string, std::string>, std::string> found;  // role and name -> value
    int withActions = 0;
    for (const auto& o : objects) {
        if (o.size() < 6 || o[0] != "2") continue;  // the controls: children of the window
        found[{o[1], o[2]}] = o[5];
        if (!o[2].empty() && !o[3].empty()) ++withActions;
    }
    for (const Control& c : GetParam().controls) {
        const auto control = found.find({c.role, c.name});
        ASSERT_NE(control, found.end()) << c.role << " \"" << c.name << "\"";
        if (c.value) {
            EXPECT_EQ(control->second, c.value) << c.role << " \"" << c.name << "\"";
        }
    }
    EXPECT_GE(withActions, 25);
}

INSTANTIATE_TEST_SUITE_P(Languages, ControlNames,
                         ::testing::Values(LanguageCase{"",
                                                        {{"push button", "OK"},
                                                         {"push button", "Apply"},
                                                         {"push button", "Cancel"},
                                                         {"push button", "Default"},
                                                         {"push button", "Skins"},
                                                         {"push button", "Exit"},
                                                         {"page tab", "Basic Settings"},
                                                         {"page tab", "Advanced Settings"},
                                                         {"radio button", "Mode A"},
                                                         {"radio button", "Mode B"},
                                                         {"radio button", "125"},
                                                         {"radio button", "1000"},
                                                         {"combo box", "Button 1", "Left Click"},
                                                         {"combo box", "Button 6", "DPI Loop"},
                                                         {"slider", "DPI stage 1", "500"},
                                                         {"check box", "Use DPI stage 2"},
                                                         {"push button", "Color of DPI stage 1"},
                                                         {"combo box", "Mode"},
                                                         {"link", "Tarvik help"}}},
                                           LanguageCase{"CHS",
                                                        {{"push button", "确定"},
                                                         {"push button", "应用"},
                                                         {"push button", "取消"},
                                                         {"push button", "皮肤"},
                                                         {"radio button", "Mode A"},
                                                         {"radio button", "500"},
                                                         {"combo box", "按键 1", "左键"},
                                                         {"slider", "DPI 档位 1", "500"},
                                                         {"check box", "启用 DPI 档位 2"},
                                                         {"link", "Tarvik 帮助"}}}),
                         [](const auto& info) { return std::string(*info.param.lan ? info.param.lan : "EN"); });

// Tab alone visits every enabled control of the window in the order the tree lists them (the
// reading order), then starts again at the first.
TEST(KeyboardAccess, TabVisitsEveryStopInReadingOrder) {
    Fixture f;
    ASSERT_TRUE(f.start()) << f.session.error() << f.session.log();
    std::vector<std::string> order;
    for (const auto& o : f.dump())
        if (o.size() >= 5 && o[0] == "2" && o[4].find("enabled") != std::string::npos &&
            o[4].find("focusable") != std::string::npos)
            order.push_back(o[1] + "\t" + o[2]);
    ASSERT_GE(order.size(), 20u);
    const std::vector<std::string> walked = lines(f.probe("walk " + std::to_string(order.size() + 1)).text);
    ASSERT_EQ(walked.size(), order.size() + 1);
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(walked[i], order[i]) << "stop " << i;
    EXPECT_EQ(walked.back(), order.front());  // round again
    EXPECT_GE(std::set<std::string>(walked.begin(), walked.end()).size(), 20u);
}

// The record the mouse was sent, as tarvikctl reads "config.bin" back.
std::string shownRecord(const fs::path& dataDir) {
    const std::string text =
        run(std::string(TARVIKCTL_BINARY) + " --simulate --data-dir " + shellWord(dataDir.string()) + " show").text;
    return text.substr(text.find('\n') + 1);  // the first line names the file
}

// The reports written to the mouse, in order (the feature reports are scrambled per session).
std::string wireWrites(const fs::path& log) {
    std::ifstream in(log);
    std::string text, line;
    while (std::getline(in, line))
        if (line.starts_with("OUTPUT ")) text += line + "\n";
    return text;
}

// Button 3's list opened with Space, "Fire Key" picked by typing, its dialog filled and
// confirmed, and Apply pressed: every step by key, and the bytes on the wire are those of the
// same edit made with tarvikctl.
TEST(KeyboardAccess, KeyboardOnlyEditReachesTheMouse) {
    const fs::path expectDir = fs::temp_directory_path() / ("tarvik-a11y-expect-" + std::to_string(::getpid()));
    fs::remove_all(expectDir);
    fs::create_directories(expectDir);
    Fixture f("", {"--wire-log", (scratchDir() / "wire.log").string()});
    ASSERT_TRUE(f.start()) << f.session.error() << f.session.log();
    std::string box3;
    // The third combo box of the tree is button 3 (boxes come in their order).
    int boxes = 0;
    for (const auto& o : f.dump())
        if (o.size() >= 3 && o[0] == "2" && o[1] == "combo box" && ++boxes == 3) box3 = o[2];
    ASSERT_EQ(f.probe("tabto " + shellWord("combo box") + " " + shellWord(box3)).code, 0);
    f.session.key("space");
    f.session.settle();
    // The list is named for its box and opens on the box's function.
    EXPECT_EQ(f.focused(), "list item\tMid Click");
    bool named = false;
    for (const auto& o : f.dump()) named = named || (o.size() >= 3 && o[1] == "list" && o[2] == box3);
    EXPECT_TRUE(named) << f.probe("dump").text;
    ASSERT_EQ(lines(f.probe("type f i").text).back(), "list item\tFire Key");  // typing finds the entry
    f.session.key("space");  // the fire-key dialog opens on its key chooser
    ASSERT_TRUE(f.session.waitUntil([&] { return f.focused() == "combo box\tKey to fire"; }))
        << f.focused() << f.probe("dump").text << f.session.log();
    // The chooser is named by what it sets and holds its entry as its value, read once: no label
    // beside it repeats the entry.
    std::vector<std::string> keyChooser;
    int repeats = 0;
    for (const auto& o : f.dump()) {
        if (o.size() >= 6 && o[1] == "combo box" && o[2] == "Key to fire") keyChooser = o;
        if (o.size() >= 3 && o[1] == "label" && o[2] == "A") ++repeats;
    }
    ASSERT_EQ(keyChooser.size(), 6u);
    EXPECT_EQ(keyChooser[5], "A");
    EXPECT_EQ(repeats, 0);
    f.session.key("space");
    f.session.key("Down");
    f.session.key("space");  // "B"
    f.session.key("Tab");
    for (const char* k : {"4", "0", "Tab", "3", "Tab"}) f.session.key(k);
    ASSERT_EQ(f.focused(), "push button\tOK");
    f.session.key("space");
    f.session.settle();
    ASSERT_EQ(f.probe("tabto " + shellWord("push button") + " Apply").code, 0);
    const std::string before = wireWrites(f.busDir / "wire.log");
    f.session.key("space");
    ASSERT_TRUE(f.session.waitUntil([&] { return wireWrites(f.busDir / "wire.log") != before; }));
    f.session.settle(1s);

    const Output set =
        run(std::string(TARVIKCTL_BINARY) + " --simulate --data-dir " + shellWord(expectDir.string()) + " --wire-log " +
            shellWord((expectDir / "wire.log").string()) + " set button 3 'Fire Key' B 40 3 --apply");
    ASSERT_EQ(set.code, 0) << set.text;
    EXPECT_EQ(shownRecord(f.session.dataDir()), shownRecord(expectDir));
    const std::string expected = wireWrites(expectDir / "wire.log");
    const std::string sent = wireWrites(f.busDir / "wire.log").substr(before.size());
    EXPECT_FALSE(sent.empty());
    EXPECT_EQ(sent, expected);
    fs::remove_all(expectDir);
}

// A dialog of the window and how the keyboard opens it: an entry typed in button 3's list, or a
// push button of the window.
struct DialogOpener {
    const char* dialog;
    const char* typed;  // keys typed in button 3's open list; empty: Space on `button`
    const char* button;
};

void PrintTo(const DialogOpener& opener, std::ostream* out) { *out << opener.dialog; }

class DialogKeys : public ::testing::TestWithParam<DialogOpener> {};

// The third combo box of the tree is button 3 (the boxes come in their order).
std::string thirdBox(Fixture& f) {
    int boxes = 0;
    for (const auto& o : f.dump())
        if (o.size() >= 3 && o[0] == "2" && o[1] == "combo box" && ++boxes == 3) return o[2];
    return {};
}

// Enter on a focused Cancel and Escape both close the dialog unconfirmed, and the focus comes
// back to the control that opened it; Apply then sends the record as it was.
TEST_P(DialogKeys, CancelAndEscapeCloseItAndTheFocusComesBack) {
    const DialogOpener& opener = GetParam();
    Fixture f;
    ASSERT_TRUE(f.start()) << f.session.error() << f.session.log();
    const std::string before = shownRecord(f.session.dataDir());
    const std::string target = *opener.typed ? thirdBox(f) : opener.button;
    ASSERT_EQ(f.probe("tabto " + shellWord(*opener.typed ? "combo box" : "push button") + " " + shellWord(target)).code,
              0);
    const std::string openerFocus = f.focused();
    for (const std::string closing : {"Cancel", "Escape"}) {
        SCOPED_TRACE(closing);
        f.session.key("space");
        if (*opener.typed) {
            f.session.settle();
            f.probe(std::string("type ") + opener.typed);
            f.session.key("space");
        }
        ASSERT_TRUE(f.session.waitUntil([&] { return f.probe("window").text.starts_with("dialog\t"); }))
            << f.probe("window").text << f.focused() << f.probe("dump").text;
        if (closing == "Cancel") {
            ASSERT_EQ(f.probe("tabto " + shellWord("push button") + " Cancel").code, 0);
            f.session.key("Return");
        } else {
            f.session.key("Escape");
        }
        EXPECT_TRUE(f.session.waitUntil([&] { return f.focused() == openerFocus; }))
            << "focus on " << f.focused() << " in " << f.probe("window").text;
        f.session.settle();
    }
    ASSERT_EQ(f.probe("tabto " + shellWord("push button") + " Apply").code, 0);
    f.session.key("space");
    f.session.settle(1500ms);
    EXPECT_EQ(shownRecord(f.session.dataDir()), before);
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogKeys,
                         ::testing::Values(DialogOpener{"Windows", "w", ""}, DialogOpener{"Multimedia", "m u", ""},
                                           DialogOpener{"FireKey", "f i", ""}, DialogOpener{"SingleKey", "s i", ""},
                                           DialogOpener{"ComboKey", "c o", ""}, DialogOpener{"MacroKey", "m a", ""},
                                           DialogOpener{"Skins", "", "Skins"}),
                         [](const auto& info) { return std::string(info.param.dialog); });

// Assistive technology changes the report rate and presses Apply through their actions.
TEST(KeyboardAccess, ApplyActionWritesTheRecord) {
    Fixture f;
    ASSERT_TRUE(f.start()) << f.session.error() << f.session.log();
    const std::string before = shownRecord(f.session.dataDir());
    ASSERT_EQ(f.probe("act " + shellWord("radio button") + " 250 Toggle").code, 0);
    ASSERT_EQ(f.probe("act " + shellWord("push button") + " Apply Press").code, 0);
    ASSERT_TRUE(f.session.waitUntil([&] { return shownRecord(f.session.dataDir()) != before; }));
    EXPECT_NE(shownRecord(f.session.dataDir()).find("Report Rate Setting  250 Hz"), std::string::npos);
}

// A control's rectangle on the screen as the screen reader reports it.
struct Extents {
    int x = 0, y = 0, width = 0, height = 0;
};

Extents extentsOf(Fixture& f, const std::string& role, const std::string& name) {
    Extents e;
    std::istringstream(f.probe("extents " + shellWord(role) + " " + shellWord(name)).text) >> e.x >> e.y >> e.width >>
        e.height;
    return e;
}

struct ScreenCase {
    const char* name;
    const char* windowManager;  // empty: the session's own
};

class SmallScreen : public ::testing::TestWithParam<ScreenCase> {};

// On a 1024x600 screen the 890x660 window is scaled down to fit: it stands whole on the screen,
// the screen reader's rectangle of OK is the scaled one, and OK applies both when Tab and Space
// reach it and when a real click lands at the centre of that rectangle.
TEST_P(SmallScreen, EveryControlIsReachedOnAScreenSmallerThanTheWindow) {
    for (const bool byKeys : {true, false}) {
        SCOPED_TRACE(byKeys ? "Tab and Space" : "a click");
        const fs::path wire = scratchDir() / "wire.log";
        Fixture f("", {"--wire-log", wire.string()}, "1024x600x24", GetParam().windowManager);
        ASSERT_TRUE(f.start()) << f.session.error() << f.session.log();
        const TopWindow window = *f.session.mainWindow();
        EXPECT_GE(window.x, 0);
        EXPECT_GE(window.y, 0);
        EXPECT_LE(window.x + window.width, 1024);
        EXPECT_LE(window.y + window.height, 600);
        EXPECT_EQ(window.height, 600) << "as large as the screen allows";
        EXPECT_NEAR(window.width, 890 * 600 / 660, 1) << "the art's proportions";

        const double factor = window.height / 660.0;
        const Extents ok = extentsOf(f, "push button", "OK");
        EXPECT_NEAR(ok.x, window.x + layout::kOk.left * factor, 1);
        EXPECT_NEAR(ok.y, window.y + layout::kOk.top * factor, 1);
        EXPECT_NEAR(ok.width, layout::kOk.width() * factor, 1);
        EXPECT_NEAR(ok.height, layout::kOk.height() * factor, 1);

        f.session.settle(1s);
        const std::string before = wireWrites(wire);
        if (byKeys) {
            ASSERT_EQ(f.probe("tabto " + shellWord("push button") + " OK").code, 0);
            f.session.key("space");
        } else {
            f.session.click(ok.x + ok.width / 2 - window.x, ok.y + ok.height / 2 - window.y);
        }
        EXPECT_TRUE(f.session.waitForLog("window hidden")) << f.session.log();
        EXPECT_TRUE(f.session.waitUntil([&] { return wireWrites(wire) != before; })) << "OK sends the settings";
        fs::remove(wire);
    }
}

// The Fire Key and Macro dialogs, opened from button 3's list on the 1024x600 screen, stand
// wholly on it.
TEST_P(SmallScreen, ADialogOpensWhollyOnTheScreen) {
    Fixture f("", {}, "1024x600x24", GetParam().windowManager);
    ASSERT_TRUE(f.start()) << f.session.error() << f.session.log();
    const unsigned long main = f.session.mainWindow()->id;
    std::string box3;
    int boxes = 0;
    for (const auto& o : f.dump())
        if (o.size() >= 3 && o[0] == "2" && o[1] == "combo box" && ++boxes == 3) box3 = o[2];
    for (const char* typed : {"f i", "m a c"}) {
        SCOPED_TRACE(typed);
        ASSERT_EQ(f.probe("tabto " + shellWord("combo box") + " " + shellWord(box3)).code, 0);
        f.session.key("space");
        f.session.settle();
        f.probe("type " + std::string(typed));
        f.session.key("space");
        std::optional<TopWindow> dialog;
        ASSERT_TRUE(f.session.waitUntil([&] {
            for (const TopWindow& w : f.session.windows())
                if (w.id != main && w.viewable && w.width > 300) dialog = w;
            return dialog.has_value();
        })) << f.session.log();
        EXPECT_GE(dialog->x, 0);
        EXPECT_GE(dialog->y, 0);
        EXPECT_LE(dialog->x + dialog->width, 1024);
        EXPECT_LE(dialog->y + dialog->height, 600);
        f.session.key("Escape");
        ASSERT_TRUE(f.session.waitUntil([&] { return f.session.shownWindows() == 1; })) << f.session.log();
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, SmallScreen,
                         ::testing::Values(ScreenCase{"own", ""}, ScreenCase{"openbox", "openbox"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvik::desktop
