// tarvik.exe of the Windows zip under wine, each case on an X server of its own, beside this
// build's Linux tarvik: the Basic page on both skins, a button edit's wire log, a second start
// and a notice from tarvikctl.exe. The Windows build's tests run it and name the zip
// (TARVIK_WINDOWS_ZIP) and wine (TARVIK_WINE).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "desktop/DesktopSession.h"
#include "ui/SkinLayout.h"

namespace tarvik::desktop {
namespace {

namespace L = layout;
namespace fs = std::filesystem;

int centreX(const L::Rect& r) { return (r.left + r.right) / 2; }
int centreY(const L::Rect& r) { return (r.top + r.bottom) / 2; }
void clickOn(DesktopSession& session, const L::Rect& r) { session.click(centreX(r), centreY(r)); }

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int run(const std::string& line) {
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The zip unpacked into an empty folder and a wine prefix of its own, made once for all cases:
// nothing of Qt or of the compiler is on that prefix's PATH, so every DLL the window needs must
// come from the zip. Each case ends every wine process of the prefix, so the next one's
// desktop process (which draws the notification area) starts on the next case's X server.
class WineZip : public testing::Environment {
public:
    static inline fs::path root, bin;
    static inline std::string wine = "wine";

    void SetUp() override {
        const char* zip = std::getenv("TARVIK_WINDOWS_ZIP");
        ASSERT_TRUE(zip && *zip) << "TARVIK_WINDOWS_ZIP names no zip (scripts/windows sets it)";
        if (const char* w = std::getenv("TARVIK_WINE"); w && *w) wine = w;
        root = fs::temp_directory_path() / ("tarvik-wine-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "unpacked");
        ::setenv("WINEPREFIX", (root / "prefix").c_str(), 1);
        ::setenv("WINEDEBUG", "-all", 1);
        ::setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);  // no offer to install .NET or a browser
        ::unsetenv("WINEPATH");
        ASSERT_EQ(run("unzip -q '" + std::string(zip) + "' -d '" + (root / "unpacked").string() + "'"), 0) << zip;
        for (const auto& entry : fs::directory_iterator(root / "unpacked")) bin = entry.path() / "bin";
        ASSERT_TRUE(fs::exists(bin / "tarvik.exe")) << "the zip holds no bin/tarvik.exe";
        // Making the prefix takes a while; done once here, without a display.
        ASSERT_EQ(run("env -u DISPLAY '" + wine + "' cmd /c exit >/dev/null 2>&1"), 0);
        endWine();
    }
    void TearDown() override {
        endWine();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    static void endWine() { run("wineserver -k >/dev/null 2>&1"); }
};

// The windowed program on the simulated mouse: the Linux one of this build, or the zip's
// tarvik.exe under wine. Wine's first start of the window takes its time on a busy machine.
SessionOptions program(bool windows, const std::vector<std::string>& extra = {}) {
    SessionOptions options;
    options.args = {"--simulate"};
    options.args.insert(options.args.end(), extra.begin(), extra.end());
    if (windows) {
        options.wrapper = {WineZip::wine};
        options.program = (WineZip::bin / "tarvik.exe").string();
    }
    return options;
}

constexpr auto kWineStart = 120s;

class WineWindow : public testing::Test {
protected:
    void TearDown() override { WineZip::endWine(); }
};

// ---- The Basic page as the Linux window draws it ----

// Places of the Basic page drawn from the skin's images and the record's colors alone, where
// the two systems' fonts play no part.
struct ArtPlaces {
    const char* what;
    std::vector<L::Rect> rects;
};
std::vector<ArtPlaces> artPlaces() {
    std::vector<ArtPlaces> places{{"mouse drawing", {L::kMouseArt}},
                                  {"title bar buttons", {L::kSkins, L::kHide, L::kExit}},
                                  {"page tabs", {L::kBasicTab, L::kAdvancedTab}},
                                  {"report rate stops", {}},
                                  {"DPI stage colors", {}},
                                  {"DPI stage tick boxes", {}},
                                  {"DPI ticks", {}}};
    for (int i = 0; i < L::kReportRateStops; ++i) places[3].rects.push_back(L::reportRateStop(i));
    for (int s = 0; s < L::kDpiStages; ++s) {
        places[4].rects.push_back(L::dpiSwatch(s));
        places[5].rects.push_back(L::dpiStageBox(s));
        for (int t = 1; t <= L::kDpiMaxTicks; ++t) places[6].rects.push_back(L::dpiTick(s, t));
    }
    return places;
}

// Pixels of `rects` that differ between the two pictures.
int differingPixels(const Snapshot& a, const Snapshot& b, const std::vector<L::Rect>& rects) {
    int differing = 0;
    for (const L::Rect& r : rects)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) differing += a.at(x, y) != b.at(x, y);
    return differing;
}

// The Basic page once the mouse was found, with the pointer away from every control.
Snapshot basicPage(DesktopSession& session, std::chrono::milliseconds limit) {
    if (!session.start() || !session.mainWindow(limit) || !session.waitForLog("balloon code=14", limit)) return {};
    session.moveTo(L::kMainWindow.width + 8, L::kMainWindow.height + 8);  // just past the window
    session.settle(1000ms);
    return session.snapshot();
}

// With TARVIK_SHOTS_DIR set, the picture is kept there as NAME.ppm, to look at.
void keep(const Snapshot& shot, const std::string& name) {
    const char* dir = std::getenv("TARVIK_SHOTS_DIR");
    if (!dir || !*dir || shot.pixels.empty()) return;
    std::ofstream out(fs::path(dir) / (name + ".ppm"), std::ios::binary);
    out << "P6\n" << shot.width << ' ' << shot.height << "\n255\n";
    for (const std::uint32_t pixel : shot.pixels)
        out << static_cast<char>(pixel >> 16) << static_cast<char>(pixel >> 8) << static_cast<char>(pixel);
}

class WineSkins : public WineWindow, public testing::WithParamInterface<const char*> {};

TEST_P(WineSkins, TheBasicPageShowsTheSkinArtAndStageColorsAsOnLinux) {
    const auto useSkin = [](DesktopSession& session) {
        std::ofstream(session.dataDir() / "str.ini") << "[Skins]\nPath=" << GetParam() << "\n";
    };
    DesktopSession linux(program(false));
    useSkin(linux);
    const Snapshot expected = basicPage(linux, 20s);
    ASSERT_FALSE(expected.pixels.empty()) << linux.error() << linux.log();

    DesktopSession windows(program(true));
    useSkin(windows);
    const Snapshot shown = basicPage(windows, kWineStart);
    ASSERT_FALSE(shown.pixels.empty()) << windows.error() << windows.log();
    keep(expected, std::string(GetParam()) + "-linux");
    keep(shown, std::string(GetParam()) + "-windows");
    ASSERT_EQ(shown.width, expected.width);
    ASSERT_EQ(shown.height, expected.height);
    for (const ArtPlaces& places : artPlaces())
        EXPECT_EQ(differingPixels(shown, expected, places.rects), 0) << places.what;
}

INSTANTIATE_TEST_SUITE_P(Skins, WineSkins, testing::Values("Carbon", "Arctic"),
                         [](const auto& info) { return std::string(info.param); });

// ---- One edit on the Basic page, sent to the simulated mouse ----

struct EditResult {
    std::string wire, configBin, strIni;
};

// Button 2's box opened, "Key Off" picked from its list, then Apply; what the mouse was sent
// from the start on, and the data files the apply saved.
EditResult buttonEditAndApply(bool windows) {
    const fs::path wire = fs::temp_directory_path() /
                          ("tarvik-wine-wire-" + std::to_string(::getpid()) + (windows ? "-windows" : "-linux"));
    fs::remove(wire);
    DesktopSession session(program(windows, {"--wire-log", wire.string()}));
    const auto limit = windows ? kWineStart : 20s;
    if (!session.start() || !session.mainWindow(limit) || !session.waitForLog("balloon code=14", limit)) {
        ADD_FAILURE() << "the window did not start: " << session.error() << session.log();
        return {};
    }
    const fs::path configBin = session.dataDir() / "config.bin";
    // Wine replaces a file by moving the old one away first: for a moment there is none.
    const auto writtenAt = [&] {
        std::error_code missing;
        return fs::last_write_time(configBin, missing);
    };
    session.settle(1000ms);  // the first build of the page may still be saving
    const auto before = writtenAt();
    const L::Rect box = L::buttonBox(1);
    constexpr int kKeyOff = 15;
    clickOn(session, box);
    session.settle(1000ms);  // the list opens as a child of the window
    session.click(centreX(box), box.bottom + 1 + L::kListItemHeight * kKeyOff + L::kListItemHeight / 2);
    clickOn(session, L::kApply);
    EXPECT_TRUE(session.waitUntil([&] { return writtenAt() != before && fs::exists(configBin); }, 30s))
        << session.log();
    session.settle(1000ms);  // the captions are saved after the record
    clickOn(session, L::kExit);
    EXPECT_EQ(session.waitForExit(), 0) << session.log();
    EditResult result{readFile(wire), readFile(configBin), readFile(session.dataDir() / "str.ini")};
    fs::remove(wire);
    return result;
}

TEST_F(WineWindow, AButtonEditAndApplySendTheSameAsTheLinuxWindow) {
    const EditResult linux = buttonEditAndApply(false);
    const EditResult windows = buttonEditAndApply(true);
    ASSERT_NE(linux.wire.find("SET_FEATURE"), std::string::npos) << "the Linux window sent nothing";
    EXPECT_EQ(windows.wire, linux.wire);
    EXPECT_EQ(windows.configBin, linux.configBin);
    EXPECT_EQ(windows.strIni, linux.strIni);
    EXPECT_NE(linux.strIni.find("Key Off"), std::string::npos) << linux.strIni;
}

// ---- The running copy and the mouse's notices ----

TEST_F(WineWindow, ASecondStartBringsTheHiddenWindowBack) {
    DesktopSession session(program(true));
    ASSERT_TRUE(session.start()) << session.error();
    ASSERT_TRUE(session.mainWindow(kWineStart)) << session.log();
    clickOn(session, L::kHide);
    ASSERT_TRUE(session.waitUntilViewable(false)) << session.log();
    EXPECT_EQ(session.startSecondCopy(kWineStart), 0);
    EXPECT_TRUE(session.waitUntilViewable(true)) << session.log();
    clickOn(session, L::kExit);
    EXPECT_EQ(session.waitForExit(), 0) << session.log();
}

// Wine's shell draws a balloon of the notification area as a small untitled window of its own.
bool balloonShown(DesktopSession& session) {
    for (const TopWindow& w : session.allWindows())
        if (w.viewable && w.title.empty() && w.width > 0 && w.width < 400 && w.height < 200) return true;
    return false;
}

// In Simplified Chinese, with Qt's own Chinese texts from the zip.
TEST_F(WineWindow, TarvikctlPressDpiShowsTheStagesNotice) {
    SessionOptions options = program(true);
    options.language = "CHS";
    DesktopSession session(options);
    ASSERT_TRUE(session.start()) << session.error();
    ASSERT_TRUE(session.mainWindow(kWineStart)) << session.log();
    ASSERT_TRUE(session.waitForLog("balloon code=14", kWineStart)) << session.log();
    ASSERT_TRUE(session.waitUntil([&] { return !balloonShown(session); }, 30s)) << "the start's balloon stays";
    const std::string press =
        "'" + WineZip::wine + "' '" + (WineZip::bin / "tarvikctl.exe").string() + "' press dpi 2 >/dev/null 2>&1";
    EXPECT_EQ(run(press), 0);
    EXPECT_TRUE(session.waitForLog("balloon code=7 value=2", 30s)) << session.log();
    EXPECT_TRUE(session.waitUntil([&] { return balloonShown(session); })) << "no balloon on the screen";
    EXPECT_EQ(session.log().find("Qt's Chinese texts were not found"), std::string::npos) << session.log();
    clickOn(session, L::kExit);
    EXPECT_EQ(session.waitForExit(), 0) << session.log();
}

// ---- The help page ----

// Share of the picture's pixels darker than a quarter of white, and of those lighter than 60 %.
std::pair<double, double> darkAndLight(const Snapshot& shot) {
    int dark = 0, light = 0;
    for (const std::uint32_t p : shot.pixels) {
        const int luma = (299 * ((p >> 16) & 0xFF) + 587 * ((p >> 8) & 0xFF) + 114 * (p & 0xFF)) / 1000;
        dark += luma < 64;
        light += luma > 153;
    }
    const double all = std::max<std::size_t>(shot.pixels.size(), 1);
    return {dark / all, light / all};
}

// The footer link opens the zip's help page with the program Windows opens text files with.
// Where none is set (this wine prefix until the case sets Notepad) a message says where the
// page is, drawn in the skin's colors like every window of the program: dark ground and light
// letters on the Carbon skin, not the system's white.
TEST_F(WineWindow, TheFooterLinkOpensTheHelpPageOrSaysWhereItIs) {
    DesktopSession session(program(true));
    ASSERT_TRUE(session.start()) << session.error();
    const std::optional<TopWindow> main = session.mainWindow(kWineStart);
    ASSERT_TRUE(main) << session.log();
    ASSERT_TRUE(session.waitForLog("balloon code=14", kWineStart)) << session.log();
    const auto message = [&]() -> std::optional<TopWindow> {
        for (const TopWindow& w : session.windows())
            if (w.viewable && w.id != main->id) return w;
        return std::nullopt;
    };
    clickOn(session, L::kWebLink);
    ASSERT_TRUE(session.waitUntil([&] { return message().has_value(); }, 30s)) << "no message";
    session.settle(1000ms);
    const auto [dark, light] = darkAndLight(session.snapshot(*message()));
    EXPECT_GT(dark, 0.5) << "the message is not on the skin's ground";
    EXPECT_GT(light, 0.005) << "the message shows no readable letters";
    session.key("Return");
    ASSERT_TRUE(session.waitUntil([&] { return !message().has_value(); })) << "Enter left the message open";

    const std::string wine = "'" + WineZip::wine + "' reg ";
    ASSERT_EQ(run(wine + "add 'HKCR\\.txt' /ve /d txtfile /f >/dev/null 2>&1"), 0);
    clickOn(session, L::kWebLink);
    const auto notepad = [&] {
        for (const TopWindow& w : session.allWindows())
            if (w.viewable && w.title.find("README.txt") != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(session.waitUntil(notepad, 30s)) << "the help page did not open";
    run(wine + "delete 'HKCR\\.txt' /f >/dev/null 2>&1");
}

}  // namespace
}  // namespace tarvik::desktop

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new tarvik::desktop::WineZip);
    return RUN_ALL_TESTS();
}
