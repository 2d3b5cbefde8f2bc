// Skin drawing offscreen: premultiplication, the decode cache, tick boxes and sliders, and the
// skins dialog with its list, color, OK and Cancel.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include <fstream>
#include <sstream>
#include <thread>

#include "app/ShellFixture.h"
#include "app/SkinsDialog.h"
#include "platform/fake/RecordingSink.h"
#include "session/AppData.h"
#include "ui/qt/SkinWidgets.h"

namespace tarvik::test {
namespace {

// Each case pairs a straight pixel with the premultiplied word expected when every channel is
// scaled by alpha / 255 and the fraction dropped: for (1, 2, 255, 128), red gives 1 * 128 / 255 =
// 0.50 and so 0, green gives 2 * 128 / 255 = 1.004 and so 1, and blue gives 255 * 128 / 255 = 128.
TEST(Premultiply, TruncatesEachColorByItsAlpha) {
    struct Case {
        QRgb straight;
        QRgb stored;
    };
    const Case cases[] = {
        {qRgba(255, 255, 255, 0), qRgba(0, 0, 0, 0)},  // fully transparent
        {qRgba(255, 255, 255, 128), qRgba(128, 128, 128, 128)},
        {qRgba(1, 2, 255, 128), qRgba(0, 1, 128, 128)},  // truncated, where rounding gives 1, 1
        {qRgba(200, 100, 50, 255), qRgba(200, 100, 50, 255)},
        {qRgba(255, 255, 255, 1), qRgba(1, 1, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.straight);
        // A one-pixel straight ARGB32 image, so setPixel stores the case's value as written.
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, c.straight);
        const QImage stored = ui::premultiplyTruncating(image);
        EXPECT_EQ(stored.format(), QImage::Format_ARGB32_Premultiplied);
        // Reads the stored 32-bit word itself, so the check covers the truncated bytes exactly as
        // the conversion left them.
        EXPECT_EQ(reinterpret_cast<const QRgb*>(stored.constBits())[0], c.stored);
    }
}

// Draws into a 64x32 premultiplied canvas filled opaque green (0, 200, 0), so any pixel an image
// touches stands out, with the skin state aimed at the temporary Carbon folder.
class SkinDrawing : public ::testing::Test {
protected:
    SkinDrawing() {
        qtApp();
        skin.folder = skins.root() / "Carbon";
        canvas.fill(QColor(0, 200, 0));
    }
    // Saves a straight-alpha PNG into the skin folder; the draw calls later name it with a leading
    // "/" and it is found under skin.folder.
    void writeSkinImage(const char* name, int w, int h, QRgb straight) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(straight);
        image.save(QString::fromStdString((skin.folder / name).string()));
    }
    TempSkins skins;
    ui::SkinState skin;
    QImage canvas{64, 32, QImage::Format_ARGB32_Premultiplied};
};

TEST_F(SkinDrawing, TransparentPixelsDrawNothingAndHalfAlphaBlends) {
    writeSkinImage("clear.png", 4, 4, qRgba(255, 255, 255, 0));
    writeSkinImage("half.png", 4, 4, qRgba(255, 255, 255, 128));
    {
        // The inner block ends the paint scope before the canvas is read, so all drawing has
        // finished.
        ui::PaintScope dc(canvas, nullptr);
        EXPECT_TRUE(ui::drawSkinImage(dc.painter(), skin, "/clear.png", 0, 0));
        EXPECT_TRUE(ui::drawSkinImage(dc.painter(), skin, "/half.png", 10, 0));
        // A missing file reports false and leaves its spot untouched, as the check of pixel (21,
        // 1) shows.
        EXPECT_FALSE(ui::drawSkinImage(dc.painter(), skin, "/missing.png", 20, 0));
    }
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(0, 200, 0));
    // Half-alpha white is stored as 128 per channel; source-over adds 200 * 127 / 255 ≈ 99.6 of
    // the green below, giving about 227 green and 128 red, hence a tolerance of 1.
    const QColor blended = canvas.pixelColor(11, 1);  // 128 + 200 * 127 / 255 in green
    EXPECT_NEAR(blended.red(), 128, 1);
    EXPECT_NEAR(blended.green(), 227, 1);
    EXPECT_EQ(canvas.pixel(21, 1), qRgb(0, 200, 0));
}

// The cache decodes a file once and keeps it until the file's modification time changes or the
// file goes.
TEST_F(SkinDrawing, TheCacheNoticesAChangedFile) {
    writeSkinImage("pane.png", 4, 4, qRgb(255, 0, 0));
    const auto file = skin.folder / "pane.png";
    ASSERT_NE(skin.cache.get(file), nullptr);
    skin.cache.get(file);
    EXPECT_EQ(skin.cache.decodes(), 1u);
    writeSkinImage("pane.png", 5, 4, qRgb(0, 0, 255));
    // The clock is pushed two seconds ahead so the rewrite is seen as a change even when it lands
    // within the file system's timestamp resolution.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
    const QImage* changed = skin.cache.get(file);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(skin.cache.decodes(), 2u);
    std::filesystem::remove(file);
    // Once the file is gone, get gives null rather than the image decoded earlier.
    EXPECT_EQ(skin.cache.get(file), nullptr);
}

TEST_F(SkinDrawing, PrefetchedImagesAreUsedOnlyWhileTheirFileIsUnchanged) {
    writeSkinImage("main.png", 4, 4, qRgb(255, 0, 0));
    writeSkinImage("page.png", 4, 4, qRgb(0, 255, 0));
    const auto main = skin.folder / "main.png", page = skin.folder / "page.png";
    // The missing path shows that a file absent from disk adds no decode to the prefetch and still
    // reads as null later.
    skin.cache.prefetch({main, page, skin.folder / "missing.png"});
    ASSERT_NE(skin.cache.get(main), nullptr);  // waits for the prefetch and takes it over
    EXPECT_EQ(skin.cache.get(main)->pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(skin.cache.decodes(), 2u) << "main.png and page.png decoded once, by the prefetch";
    // Replaced after the prefetch decoded it: the next get decodes it again.
    writeSkinImage("page.png", 4, 4, qRgb(0, 0, 255));
    std::filesystem::last_write_time(page, std::filesystem::last_write_time(page) + std::chrono::seconds(2));
    ASSERT_NE(skin.cache.get(page), nullptr);
    EXPECT_EQ(skin.cache.get(page)->pixel(0, 0), qRgb(0, 0, 255));
    // Only the replaced page.png is decoded again, so the count goes from 2 to 3.
    EXPECT_EQ(skin.cache.decodes(), 3u);
    EXPECT_EQ(skin.cache.get(skin.folder / "missing.png"), nullptr);
}

TEST_F(SkinDrawing, SlidersLightTheirFirstSegmentsAndTickBoxesShowTheirState) {
    writeSkinImage("slider-light.png", 2, 2, qRgb(255, 255, 255));
    writeSkinImage("slider-dark.png", 2, 2, qRgb(50, 50, 50));
    writeSkinImage("Pane.png", 2, 2, qRgb(1, 1, 1));
    writeSkinImage("PaneMakingTick.png", 2, 2, qRgb(9, 9, 9));
    // From the checks below, each segment is 2 pixels wide and starts every 3 pixels, so x = 2
    // falls in a gap and x = 31 lies in the 11th segment.
    const ui::SegmentedSlider slider(0, 0, 2, 2, 3, "/slider-light.png", "/slider-dark.png");
    for (int value : {1, 11}) {
        SCOPED_TRACE(value);
        {
            ui::PaintScope dc(canvas, nullptr);
            slider.draw(dc.painter(), skin, value);
        }
        // Segments below the value are lit: value 1 lights segment 0 only, value 11 lights
        // segments 0 to 10.
        for (int k = 0; k < ui::SegmentedSlider::kSegments; ++k)
            EXPECT_EQ(canvas.pixel(3 * k, 0), k < value ? qRgb(255, 255, 255) : qRgb(50, 50, 50)) << "segment " << k;
    }
    EXPECT_EQ(slider.valueAt(0, 0), 1);
    EXPECT_EQ(slider.valueAt(31, 1), 11);
    EXPECT_EQ(slider.valueAt(2, 0), std::nullopt);  // the gap between segments
    // A ticked box draws PaneMakingTick.png, an unticked one Pane.png; the painter is ended by
    // hand because the scope lasts until the end of the loop body, after the read.
    for (bool on : {true, false}) {
        ui::PaintScope dc(canvas, nullptr);
        ui::drawTickBox(dc.painter(), skin, {40, 10, 42, 12}, on);
        dc.painter().end();
        EXPECT_EQ(canvas.pixel(40, 10), on ? qRgb(9, 9, 9) : qRgb(1, 1, 1));
    }
}

class SkinsDialogTest : public ::testing::Test {
protected:
    // skins is declared before data, so the temporary folder already exists when AppData is built
    // on it; the data folder itself is made before str.ini is written.
    SkinsDialogTest() : data(dataPathsIn(skins.dir / "data"), skins.root()) {
        qtApp();
        std::filesystem::create_directories(skins.dir / "data");
        std::ofstream(data.paths().strIni) << "[Skins]\nPath=Carbon\nRColor=1\nGColor=2\nBColor=3\n";
        data.attachSink(sink);
        // Language and interface settings are read from the str.ini just written, and the skin
        // folder follows the stored name, Carbon.
        data.loadLanguage();
        current = data.loadInterfaceSettings();
        skin.folder = data.skinFolder(current.name);
    }
    std::unique_ptr<SkinsDialog> open() {
        return std::make_unique<SkinsDialog>(skin, data, current, colors, messages, nullptr);
    }
    // Opens the list, picks `name` in it and returns what the list offered.
    QStringList pick(SkinsDialog& dialog, const QString& name) {
        dialog.clickAt({60, 135});
        QListWidget* list = dialog.skinList().list();
        QStringList offered;
        // If the click did not open a list, nothing is offered, so the caller's comparison fails
        // cleanly.
        if (!list) return offered;
        for (int i = 0; i < list->count(); ++i) offered << list->item(i)->text();
        const auto found = list->findItems(name, Qt::MatchExactly);
        // An item is picked by clicking the centre of its rectangle in the viewport; a name not
        // listed leaves the choice as it was.
        if (!found.isEmpty())
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
        return offered;
    }
    std::string strIni() const {
        std::ifstream in(data.paths().strIni);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempSkins skins;
    platform::FakeColorChooser colors;
    platform::FakeMessageBox messages;
    platform::RecordingSink sink;
    AppData data;
    SkinChoice current;
    ui::SkinState skin;
};

// readme.txt is no folder and is not offered; after a new color and skin, Cancel still leaves
// str.ini byte for byte as it was.
TEST_F(SkinsDialogTest, ListsOnlyFoldersAndCancelChangesNothing) {
    const std::string before = strIni();
    auto dialog = open();
    colors.answer = platform::Rgb{9, 8, 7};
    dialog->clickAt({60, 100});  // the swatch
    EXPECT_EQ(pick(*dialog, "Arctic"), (QStringList{"Arctic", "Carbon"}));
    EXPECT_FALSE(dialog->skinList().isOpen());
    EXPECT_EQ(dialog->choice().name, "Arctic");
    dialog->clickAt({300, 260});  // Cancel
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(strIni(), before);
}

// Each skin's own default text color: a first run takes it, and a color left at the old skin's
// default follows to the new skin's when the dialog switches skins. A picked color that would
// not read on a face or list of the skin is taken, and the dialog says so.
TEST_F(SkinsDialogTest, SkinDefaultsFollowTheSkinAndAnUnreadableColorIsNamed) {
    std::ofstream(skins.root() / "Carbon" / "skin.ini") << "[Text]\nColor=#00FF00\nFaces=#101010\nLists=#000000\n";
    std::ofstream(skins.root() / "Arctic" / "skin.ini") << "[Text]\nColor=#0E2C86\nFaces=#FFFFFF\nLists=#FFFFFF\n";
    std::ofstream(data.paths().strIni) << "[Skins]\nPath=Carbon\n";  // no color yet
    current = data.loadInterfaceSettings();
    // With no stored color, Carbon's skin.ini default #00FF00 becomes (0, 255, 0).
    EXPECT_EQ(current.textColor, (platform::Rgb{0, 255, 0}));
    auto dialog = open();
    pick(*dialog, "Arctic");
    // The color was still Carbon's default, so switching skins moves it to Arctic's #0E2C86.
    EXPECT_EQ(dialog->choice().textColor, (platform::Rgb{0x0E, 0x2C, 0x86}));
    const struct {
        platform::Rgb picked;
        bool noted;
    } cases[] = {
        {{0x20, 0x20, 0x60}, false},  // dark: reads on Arctic's white faces and lists
        {{0xFF, 0xFF, 0x00}, true},   // yellow on white
        {{0x80, 0x80, 0x80}, true},   // mid grey: below the line on white
    };
    // Every picked color is taken; only the ones hard to read on Arctic's white faces and lists
    // add one message.
    for (const auto& c : cases) {
        messages.shown.clear();
        colors.answer = c.picked;
        dialog->clickAt({60, 100});  // the swatch
        EXPECT_EQ(dialog->choice().textColor, c.picked);
        EXPECT_EQ(messages.shown.size(), c.noted ? 1U : 0U);
    }
    pick(*dialog, "Carbon");  // a picked color stays picked
    EXPECT_EQ(dialog->choice().textColor, (platform::Rgb{0x80, 0x80, 0x80}));
}

// A first run's "str.ini" names no skin, yet the default one is drawn: the dialog names it.
TEST_F(SkinsDialogTest, NamesTheSkinInUseWhenTheFileNamesNone) {
    // An empty name and a folder that does not exist both fall back to Carbon, the skin actually
    // drawn.
    for (const char* stored : {"", "Gone"}) {
        SCOPED_TRACE(stored);
        current.name = stored;
        auto dialog = open();
        EXPECT_EQ(dialog->skinList().shown(), QStringLiteral("Carbon"));
        EXPECT_EQ(dialog->choice().name, "Carbon");
    }
}

TEST_F(SkinsDialogTest, OkThroughTheWindowSavesAndRedrawsWithTheNewSkin) {
    ShellRig rig;
    // Pointing the rig's data at the fixture's skins lets the window load the Arctic folder that
    // the dialog picks.
    rig.data.root_ = skins.root();
    auto window = rig.makeWindow();
    ASSERT_EQ(window->startUp(), MainWindow::InitResult::Ready);
    // The window's dialog hook is replaced by a real SkinsDialog over AppData, driven by clicks,
    // which saves the choice and returns it on OK and nothing on Cancel.
    window->runSkinsDialog = [&](const SkinChoice&) -> std::optional<SkinChoice> {
        auto dialog = open();
        colors.answer = platform::Rgb{9, 8, 7};
        dialog->clickAt({60, 100});
        pick(*dialog, "Arctic");
        dialog->clickAt({200, 260});  // OK
        if (dialog->result() != QDialog::Accepted) return std::nullopt;
        data.saveSkinChoice(dialog->choice());
        return dialog->choice();
    };
    // (710, 10) lies in the window's skins region, which runs the hook.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(710, 10));
    EXPECT_EQ(window->skinChoice(), (SkinChoice{"Arctic", {9, 8, 7}}));
    EXPECT_EQ(window->skin().folder, skins.root() / "Arctic");
    // rig.data.saved shows the window saved once; str.ini shows AppData's own write from the hook.
    ASSERT_EQ(rig.data.saved.size(), 1u);
    const std::string saved = strIni();
    for (const char* line : {"Path=Arctic", "RColor=9", "GColor=8", "BColor=7"})
        EXPECT_NE(saved.find(line), std::string::npos) << line;
}

TEST_F(SkinsDialogTest, HoverMovesFromOkToCancelInOneRepaint) {
    auto dialog = open();
    dialog->show();
    QTest::mouseMove(dialog.get(), QPoint(200, 260));
    // Moving from OK to Cancel repaints once: OK returns to its normal image and Cancel takes the
    // hover image.
    const int copies = dialog->canvasCopies();
    QTest::mouseMove(dialog.get(), QPoint(300, 260));
    EXPECT_EQ(dialog->canvasCopies(), copies + 1);
    EXPECT_EQ(dialog->canvas().pixel(200, 270), QColor(kNormalColor).rgb());
    EXPECT_EQ(dialog->canvas().pixel(300, 270), QColor(kOverColor).rgb());
}

TEST_F(SkinsDialogTest, AMissingBackgroundIsReportedAndTheButtonsStillWork) {
    std::filesystem::remove(skin.folder / "skins.png");
    auto dialog = open();
    // A missing skins.png is reported once, as the dialog is built, and the dialog still opens.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0],
              (std::pair<std::string, std::string>{"error", "Skins Dialog Load background image failed!!!"}));
    dialog->clickAt({360, 10});  // close
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

}  // namespace
}  // namespace tarvik::test
