// Every text of every screen (both pages, the skins dialog, the seven parameter dialogs, open
// lists) on both drawn skins, in the three languages, with the skin's default text color and with
// colors a user might pick: drawn offscreen by the real windows, each text's contrast measured
// from its glyph pixels against what is drawn behind it, the table printed.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AdvancedPage.h"
#include "app/BasicPage.h"
#include "app/MainWindow.h"
#include "app/SkinsDialog.h"
#include "app/fake/SimulatedShell.h"
#include "buttons/qt/ChoiceDialogs.h"
#include "buttons/qt/ComboKeyDialog.h"
#include "buttons/qt/FireKeyDialog.h"
#include "buttons/qt/SingleKeyDialog.h"
#include "macros/MacroStore.h"
#include "macros/qt/DelayDialog.h"
#include "macros/qt/MacroChoiceDialog.h"
#include "platform/fake/FakePointerSettings.h"
#include "support/qt/QtTestApp.h"
#include "ui/SkinLayout.h"
#include "ui/TextContrast.h"

namespace tarvik::test {
namespace {

namespace L = layout;

// A place where a text is drawn, in the screen's coordinates.
struct TextPlace {
    std::string name;
    L::Rect rect;
};

struct Measured {
    double contrast = 1.0;
    bool glyphs = false;  // some pixel differs visibly from the background
};

ui::Color colorOf(QRgb rgb) {
    return {static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
            static_cast<std::uint8_t>(qBlue(rgb))};
}

// The background is the commonest color of the place (16 levels a channel, averaged within the
// winning level); the text's color is its pixel that stands out most from that background, the
// core of a glyph stroke, where antialiasing leaves the full color.
Measured measure(const QImage& image, const L::Rect& place) {
    // The place is clipped to the grabbed image so `image.pixel` stays in range. A place wholly
    // outside the image leaves no pixels and returns the defaults: 1:1 and no glyphs.
    const QRect rect = QRect(place.left, place.top, place.width(), place.height()).intersected(image.rect());
    // Pixels are bucketed by colour: each channel is cut to its top 4 bits and the three are
    // packed into one key. For example, (200, 40, 255) gives levels 12, 2 and 15, so key 12<<8 |
    // 2<<4 | 15 = 3119.
    std::map<int, std::vector<QRgb>> levels;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            levels[(qRed(p) >> 4) << 8 | (qGreen(p) >> 4) << 4 | (qBlue(p) >> 4)].push_back(p);
        }
    if (levels.empty()) return {};
    // The bucket holding the most pixels is taken as the background. On a tie, `max_element` keeps
    // the first bucket, which is the one with the lowest key, since `std::map` iterates in key
    // order.
    const auto& common = std::max_element(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
                             return a.second.size() < b.second.size();
                         })->second;
    // The real pixels of the winning bucket are averaged, so the background is an actual shade
    // rather than the bucket's rounded level. The sums are `long` so many pixels cannot overflow
    // them.
    long r = 0, g = 0, b = 0;
    for (const QRgb p : common) r += qRed(p), g += qGreen(p), b += qBlue(p);
    const auto n = static_cast<long>(common.size());
    const ui::Color background{static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                               static_cast<std::uint8_t>(b / n)};
    Measured result;
    // Every pixel is compared with the background, background pixels included, which score near
    // 1:1. The maximum therefore comes from the fullest glyph pixel.
    for (const auto& [level, pixels] : levels)
        for (const QRgb p : pixels)
            result.contrast = std::max(result.contrast, ui::contrastRatio(colorOf(p), background));
    // Only a best ratio above 1.15 counts as drawn text. A flat area, or one with barely varying
    // shading, stays at or below it.
    result.glyphs = result.contrast > 1.15;
    return result;
}

// ---- the screens ----

std::vector<TextPlace> basicPlaces() {
    // The fixed texts of the Basic page come straight from the layout constants. Only the lowest
    // tick of DPI 1 and the first lighting value are sampled.
    std::vector<TextPlace> places{{"page title", L::kPageTitle},
                                  {"key group", L::kKeyGroupCaption},
                                  {"report rate group", L::kReportRateCaption},
                                  {"DPI group", L::kDpiGroupCaption},
                                  {"lighting group", L::kLightGroupCaption},
                                  {"Mode A", L::kModeA},
                                  {"Mode B", L::kModeB},
                                  {"Default", L::kButtonDefault},
                                  {"DPI Select", L::kDpiSelectLabel},
                                  {"DPI Color", L::kDpiColorLabel},
                                  {"OK", L::kOk},
                                  {"Apply", L::kApply},
                                  {"Cancel", L::kCancel},
                                  {"help link", L::kWebLinkText},
                                  {"DPI 1 lowest tick", L::dpiTickLabel(0, 1)},
                                  {"lighting mode", L::lightValue(0)}};
    // Each button box gives two places. The number strip sits at its left edge. The caption runs
    // from 2 pixels past that strip to the arrow, inset 2 pixels top and bottom. For example, a
    // box at left 100 with a 18-pixel number strip has its number in 100–118 and its caption from
    // 120.
    for (int k = 0; k < L::kButtonBoxCount; ++k) {
        const L::Rect box = L::buttonBox(k);
        places.push_back({"box " + std::to_string(k + 1) + " number",
                          {box.left, box.top, box.left + L::kBoxNumberWidth, box.bottom}});
        places.push_back(
            {"box " + std::to_string(k + 1) + " caption",
             {box.left + L::kBoxNumberWidth + 2, box.top + 2, box.right - L::kBoxArrowWidth, box.bottom - 2}});
    }
    // Every report-rate label, DPI stage number and lighting label is measured, not just the first
    // of each.
    for (int i = 0; i < L::kReportRateStops; ++i)
        places.push_back({"rate " + std::to_string(i), L::reportRateLabel(i)});
    for (int s = 0; s < L::kDpiStages; ++s) places.push_back({"stage " + std::to_string(s + 1), L::dpiStageNumber(s)});
    for (int row = 0; row < L::kLightRows; ++row)
        places.push_back({"lighting label " + std::to_string(row), L::lightLabel(row)});
    return places;
}

// The macro list entry is the list's top 16-pixel strip, where the "Burst" macro saved by
// `freshDataDir` is drawn.
std::vector<TextPlace> advancedPlaces() {
    std::vector<TextPlace> places{
        {"page title", L::kPageTitle},
        {"macro group", L::kMacroCaption},
        {"macro list heading", L::kMacroListHeading},
        {"event list heading", L::kEventListHeading},
        {"record heading", L::kRecordHeading},
        {"start recording", L::kStartRecordingLabel},
        {"stop recording", L::kStopRecordingLabel},
        {"macro name", L::kMacroNameLabel},
        {"loop times", L::kLoopTimesLabel},
        {"mouse event", L::kMouseEventLabel},
        {"New", L::kMacroNew},
        {"Delete", L::kMacroDelete},
        {"Confirm", L::kMacroConfirm},
        {"pointer Default", L::kPointerDefault},
        {"macro list entry", {L::kMacroList.left, L::kMacroList.top, L::kMacroList.right, L::kMacroList.top + 16}}};
    // Each slider contributes its caption and its first number.
    for (int i = 0; i < L::kPointerSliders; ++i) {
        places.push_back({"slider " + std::to_string(i), L::pointerSliderCaption(i)});
        places.push_back({"slider " + std::to_string(i) + " number 1", L::sliderNumber(i, 0)});
    }
    for (int i = 0; i < 2; ++i) places.push_back({"tick label " + std::to_string(i), L::pointerBoxLabel(i)});
    return places;
}

// A list's first entries, as drawn inside its frame.
TextPlace listPlace(const std::string& name, const QListWidget* list, QWidget& window) {
    // `visualItemRect` is in the viewport's coordinates, so the item's corner is mapped through
    // the viewport into the grabbed window's coordinates.
    const QRect item = list->visualItemRect(list->item(0));
    const QPoint corner = list->viewport()->mapTo(&window, item.topLeft());
    return {name, {corner.x(), corner.y(), corner.x() + item.width(), corner.y() + item.height()}};
}

// All dialogs share the OK and Cancel places from the layout. These are appended after each
// dialog's own texts.
std::vector<TextPlace> dialogPlaces(std::vector<TextPlace> own) {
    own.push_back({"OK", L::kDialogOk});
    own.push_back({"Cancel", L::kDialogCancel});
    return own;
}

// One dialog to open. `make` builds it for a given skin, and `render` skips opening a list when
// `openList.x()` is negative.
struct DialogScreen {
    const char* name;
    std::function<std::unique_ptr<ui::SkinnedDialog>(ui::DialogSkin)> make;
    std::vector<TextPlace> places;
    QPoint openList{-1, -1};  // where a click opens the dialog's list, if it has one
};

// The store path is captured so the macro choice dialog can list the macro that `freshDataDir`
// saved there.
std::vector<DialogScreen> dialogScreens(const std::filesystem::path& store) {
    const auto repeat = [](int i) {
        const L::Rect r = L::macroRepeatText(i);
        // A repeat text starts 4 pixels right of its layout rect and always ends at x = 362,
        // whatever the rect's right edge.
        return L::Rect{r.left + 4, r.top, 362, r.bottom};
    };
    return {
        {"single key", [](ui::DialogSkin s) { return std::make_unique<SingleKeyDialog>(s); },
         dialogPlaces({{"prompt", L::kSingleKeyPrompt}})},
        {"combo key", [](ui::DialogSkin s) { return std::make_unique<ComboKeyDialog>(s); }, dialogPlaces({}), {60, 75}},
        {"fire key",
         [](ui::DialogSkin s) { return std::make_unique<FireKeyDialog>(s); },
         dialogPlaces(
             {{"speed", L::kFireSpeedLabel},
              {"times", L::kFireCountLabel},
              {"notes",
               {L::kFireNotes.left + 14, L::kFireNotes.top + 8, L::kFireNotes.right - 8, L::kFireNotes.bottom - 8}}}),
         {60, 75}},
        {"multimedia",
         [](ui::DialogSkin s) { return std::make_unique<MediaKeyDialog>(s); },
         dialogPlaces({}),
         {60, 135}},
        {"Windows",
         [](ui::DialogSkin s) { return std::make_unique<WindowsKeyDialog>(s); },
         dialogPlaces({}),
         {60, 135}},
        {"macro",
         [store](ui::DialogSkin s) { return std::make_unique<MacroChoiceDialog>(s, store); },
         dialogPlaces({{"prompt", {0, L::kMacroPrompt.top, L::kMacroPrompt.right, L::kMacroPrompt.bottom}},
                       {"repeat 1", repeat(0)},
                       {"repeat 2", repeat(1)},
                       {"repeat 3", repeat(2)}}),
         {60, 135}},
        {"delay", [](ui::DialogSkin s) { return std::make_unique<DelayDialog>(s); },
         dialogPlaces({{"prompt", L::kDelayPrompt}, {"range", L::kDelayRange}})},
    };
}

// ---- one setting: a skin, a language, a text color ----

struct Setting {
    // Written as "Path" in "str.ini".
    std::string skin;
    const char* language;          // "Lan" of "str.ini"
    std::optional<QColor> picked;  // nullopt: the skin's default
};

// One measured place. `screen` groups the rows so the test can print the lowest contrast per
// screen.
struct Row {
    std::string screen;
    TextPlace place;
    Measured measured;
};

class ContrastTable : public ::testing::Test {
protected:
    // The Qt application must exist before any window is built.
    ContrastTable() { qtApp(); }

    std::filesystem::path freshDataDir(const Setting& run) {
        // The folder is named after the process id and wiped first, so every Setting starts from
        // the factory config with no files left from the previous run.
        const auto dir = std::filesystem::temp_directory_path() / ("tarvik-contrast-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(TARVIK_FACTORY_CONFIG, dir / "config.bin");
        std::ofstream ini(dir / "str.ini");
        ini << "[Skins]\nPath=" << run.skin << "\nLan=" << run.language << "\n";
        // The colour keys are written only for a picked colour; without them the skin's default
        // text colour applies.
        if (run.picked)
            ini << "RColor=" << run.picked->red() << "\nGColor=" << run.picked->green()
                << "\nBColor=" << run.picked->blue() << "\n";
        // The macro gives the Advanced page's list and the macro choice dialog an entry to draw.
        // The save's result is not checked.
        const std::vector<std::string> lines{"A   Dn", "50 ms", "A   Up"};
        (void)SaveMacroLines(dir / "record.ini", "Burst", lines);
        return dir;
    }

    static void measureAll(std::vector<Row>& rows, const std::string& screen, const QImage& image,
                           const std::vector<TextPlace>& places) {
        for (const TextPlace& place : places) rows.push_back({screen, place, measure(image, place.rect)});
    }

    // Builds the whole program for one Setting and grabs each screen in a fixed order: the Basic
    // page, its button list, the Advanced page, each dialog with its list, and the Skins dialog.
    std::vector<Row> render(const Setting& run) {
        std::vector<Row> rows;
        const auto dir = freshDataDir(run);
        const DataPaths paths = dataPathsIn(dir);
        SimulatedShell shell;
        MainWindow& window = shell.build(paths, TARVIK_SKINS_DIR);
        platform::FakePointerSettings desktop;
        PointerSettingsSync pointer(desktop, window.sink());
        // The Advanced page has to be installed before `startUp` and `show`, so it exists when the
        // later click switches to it.
        window.setPage(PageState::Advanced, makeAdvancedPage(window, shell.records.current, *shell.data, shell.messages,
                                                             pointer, paths.recordIni, [] { return std::nullopt; }));
        window.startUp();
        window.show();
        // Every grab must show texts in their resting colours, so the pointer is parked away from
        // all controls first.
        QTest::mouseMove(&window, QPoint(5, 300));  // nothing in its hover state
        measureAll(rows, "Basic", window.grab().toImage(), basicPlaces());
        auto& basic = *static_cast<BasicPage*>(window.page(PageState::Basic));
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(300, 232));  // the list of button 2
        if (const QListWidget* list = basic.buttonList())
            measureAll(rows, "Basic list", window.grab().toImage(), {listPlace("button list", list, window)});
        // This click at the same empty point closes the button list before switching pages.
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(5, 300));
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(80, 70));  // the Advanced page
        measureAll(rows, "Advanced", window.grab().toImage(), advancedPlaces());

        // Dialogs take the language the data reports, which is the one written to "str.ini".
        const LanguageId language = shell.data->language();
        for (const DialogScreen& screen : dialogScreens(paths.recordIni)) {
            // Each dialog is built fresh with the window's skin, so it draws the same skin and
            // colour as the window.
            auto dialog = screen.make({window.skin(), language, shell.messages});
            dialog->show();
            measureAll(rows, screen.name, dialog->grab().toImage(), screen.places);
            if (screen.openList.x() < 0) continue;
            dialog->clickAt(screen.openList);
            // The first `QListWidget` child is taken. If the click opened no list, the grab is
            // skipped.
            if (const QListWidget* list = dialog->findChild<QListWidget*>())
                measureAll(rows, std::string(screen.name) + " list", dialog->grab().toImage(),
                           {listPlace("list", list, *dialog)});
        }
        {  // gone before the window that owns it
            const SkinChoice current{run.skin, {}};
            // The dialog is parented to the window and scoped to this block, so it is destroyed
            // before `teardown` removes the window.
            SkinsDialog skins(window.skin(), *shell.data, current, shell.colors, shell.messages, &window);
            skins.show();
            measureAll(rows, "Skins", skins.grab().toImage(), dialogPlaces({{"prompt", L::kSkinsPrompt}}));
            skins.clickAt({60, 135});
            if (const QListWidget* list = skins.skinList().list())
                measureAll(rows, "Skins list", skins.grab().toImage(), {listPlace("list", list, skins)});
        }
        // Teardown comes before deleting the folder, which the shell's files live in.
        shell.teardown();
        std::filesystem::remove_all(dir);
        return rows;
    }
};

// Gives "#RRGGBB" in upper case for a picked colour, or "default".
std::string colorName(const std::optional<QColor>& picked) {
    return picked ? picked->name().toUpper().toStdString() : std::string("default");
}

// No text below 4.5:1 with the skin's default color, and none below it with a picked color
// either: where the picked color would not read, that surface keeps a readable shade of it.
TEST_F(ContrastTable, EveryTextReadsOnEverySkinInEveryLanguage) {
    // The default, the two extremes (each unreadable on one skin), the grey that reads on neither
    // skin's faces, and a saturated dark color.
    const std::optional<QColor> colors[] = {std::nullopt, QColor(0, 0, 0), QColor(255, 255, 255), QColor(128, 128, 128),
                                            QColor(0, 0, 255)};
    // Header of the printed table: one line per setting and screen, with that screen's lowest
    // contrast and the text where it was found.
    std::printf("%-8s %-4s %-8s %-18s %7s  %s\n", "skin", "lang", "color", "screen", "lowest", "text");
    // Two skins, three languages and five colours give 30 full renders.
    for (const char* skin : {"Carbon", "Arctic"})
        for (const char* language : {"EN", "CHS", "CHT"})
            for (const auto& picked : colors) {
                const Setting run{skin, language, picked};
                SCOPED_TRACE(run.skin + " " + language + " " + colorName(picked));
                const std::vector<Row> rows = render(run);
                // An empty result means nothing was measured, so the rest of the checks would
                // prove nothing.
                ASSERT_FALSE(rows.empty());
                // The map holds pointers into `rows`, which outlives it. `order` keeps the screens
                // as rendered, since the map sorts them by name.
                std::map<std::string, const Row*> lowest;  // per screen, in order of first appearance
                std::vector<std::string> order;
                for (const Row& row : rows) {
                    // This names a place where no text was found at all, apart from a place where
                    // text was found but reads too faintly.
                    EXPECT_TRUE(row.measured.glyphs) << row.screen << ": no text at " << row.place.name;
                    EXPECT_GE(row.measured.contrast, ui::kMinimumContrast) << row.screen << ": " << row.place.name;
                    // The first row of a screen is stored. A later row replaces it only when
                    // strictly lower, so on a tie the earlier text is reported.
                    auto [at, added] = lowest.try_emplace(row.screen, &row);
                    if (added) order.push_back(row.screen);
                    else if (row.measured.contrast < at->second->measured.contrast) at->second = &row;
                }
                // One line per screen, in render order.
                for (const std::string& screen : order)
                    std::printf("%-8s %-4s %-8s %-18s %6.2f:1  %s\n", skin, language, colorName(picked).c_str(),
                                screen.c_str(), lowest[screen]->measured.contrast, lowest[screen]->place.name.c_str());
            }
}

}  // namespace
}  // namespace tarvik::test
