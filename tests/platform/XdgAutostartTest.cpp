// The XDG autostart entry on a temporary folder: the Exec line quoted as desktop entries ask,
// the entry written whole, read as off when a desktop switched it off, and removed.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/linux/XdgAutostart.h"
#include "settings/TempFolder.h"

namespace tarvik::platform {
namespace {

namespace fs = std::filesystem;

using tarvik::test::readAll;

TEST(XdgAutostart, ExecWordsAreQuotedAsDesktopEntriesAsk) {
    const struct {
        const char* word;
        const char* written;  // as it stands in the file
    } cases[] = {
        {"/usr/bin/tarvik", "/usr/bin/tarvik"},
        {"--hidden", "--hidden"},
        {"/home/a b/tarvik", "\"/home/a b/tarvik\""},
        {"/opt/50%/tarvik", "/opt/50%%/tarvik"},  // a lone % would start a field code
        {"/x/$HOME", "\"/x/\\\\$HOME\""},         // \$ inside the quotes, its backslash escaped again
        {"/x/a\"b", "\"/x/a\\\\\"b\""},
        {"/x/a\\b", "\"/x/a\\\\\\\\b\""},
        {"/x/it's", "\"/x/it's\""},
        {"/x/数据", "/x/数据"},
        {"", "\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(execWord(c.word), c.written) << c.word;
}

TEST(XdgAutostart, TheEntryIsWrittenWholeReadAsOnAndRemoved) {
    test::TempFolder home;
    XdgAutostart autostart(home / "autostart");  // the folder does not exist yet
    EXPECT_FALSE(autostart.enabled());
    EXPECT_EQ(autostart.location(), (home / "autostart" / "tarvik.desktop").string());

    // Whatever stood there before is replaced whole, not merged.
    fs::create_directories(home / "autostart");
    std::ofstream(home / "autostart" / "tarvik.desktop") << "[Desktop Entry]\nHidden=true\nX-Old=1\n";
    const LaunchCommand command{"/opt/tarvik/bin/tarvik", {"--hidden", "--data-dir", "/home/u/my mouse"}};
    EXPECT_EQ(autostart.enable(command), "");
    EXPECT_TRUE(autostart.enabled());
    EXPECT_EQ(readAll(home / "autostart" / "tarvik.desktop"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Tarvik\n"
              "Comment=Tarvik in the tray, for the notices of the switches made on the mouse\n"
              "Exec=/opt/tarvik/bin/tarvik --hidden --data-dir \"/home/u/my mouse\"\n"
              "Icon=tarvik\n"
              "Terminal=false\n"
              "X-GNOME-Autostart-enabled=true\n");

    EXPECT_EQ(autostart.disable(), "");
    EXPECT_FALSE(fs::exists(home / "autostart" / "tarvik.desktop"));
    EXPECT_FALSE(autostart.enabled());
    EXPECT_EQ(autostart.disable(), "") << "off when off already is no failure";
}

// GNOME's and KDE's own settings switch an entry off by a key instead of removing it.
TEST(XdgAutostart, AnEntrySwitchedOffByTheDesktopReadsAsOff) {
    const struct {
        const char* lines;
        bool on;
    } cases[] = {
        {"Exec=tarvik --hidden\n", true},
        {"Exec=tarvik --hidden\nHidden=true\n", false},
        {"Exec=tarvik --hidden\nHidden=false\n", true},
        {"Exec=tarvik --hidden\nX-GNOME-Autostart-enabled=false\n", false},
        {"Exec=tarvik --hidden\nX-GNOME-Autostart-enabled=true\n", true},
    };
    test::TempFolder folder;
    XdgAutostart autostart(folder.path());
    for (const auto& c : cases) {
        std::ofstream(folder / "tarvik.desktop", std::ios::trunc) << "[Desktop Entry]\n" << c.lines;
        EXPECT_EQ(autostart.enabled(), c.on) << c.lines;
    }
}

TEST(XdgAutostart, AWriteThatCannotBeDoneSaysWhyAndWritesNothing) {
    test::TempFolder home;
    std::ofstream(home / "autostart") << "a file where the folder should be";
    XdgAutostart blocked(home / "autostart");
    const std::string why = blocked.enable({"/usr/bin/tarvik", {"--hidden"}});
    EXPECT_NE(why.find("could not write " + (home / "autostart" / "tarvik.desktop").string()), std::string::npos)
        << why;
    EXPECT_FALSE(blocked.enabled());

    // A line break in a path would end the Exec line and start a key of its own.
    XdgAutostart autostart(home / "entries");
    const std::string refused = autostart.enable({"/tmp/evil\nHidden=true", {"--hidden"}});
    EXPECT_NE(refused.find("line break"), std::string::npos) << refused;
    EXPECT_FALSE(fs::exists(home / "entries" / "tarvik.desktop"));
}

}  // namespace
}  // namespace tarvik::platform
