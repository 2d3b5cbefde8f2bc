// tarvik_skingen: draws every image of both skins, and the application icon, at build time.
// Usage: tarvik_skingen <skins folder> <icons folder> [icon size...]
// Each icon size N also goes to <icons folder>/hicolor/NxN/apps/tarvik.png, scaled down from the
// drawn icon, for the desktops' icon theme.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Art.h"
#include "SkinImages.h"
#include "ui/TextContrast.h"

namespace skingen {
namespace {

using Drawer = QImage (*)(const Palette&);

// Drawer is a plain function pointer, so the captureless lambdas below convert to it and the table
// can be constexpr.
struct DrawRow {
    const char* file;
    Drawer draw;
};

// clang-format off
constexpr DrawRow kDrawers[] = {
    {"main.png", [](const Palette& p) { return mainWindow(p, Page::None); }},
    {"BasicSet2.png", [](const Palette& p) { return mainWindow(p, Page::Basic); }},
    {"AdvancedSet2.png", [](const Palette& p) { return mainWindow(p, Page::Advanced); }},
    {"button-normal.png", [](const Palette& p) { return textButton(p, State::Normal); }},
    {"button-over.png", [](const Palette& p) { return textButton(p, State::Over); }},
    {"button-close-normal.png", [](const Palette& p) { return frameButton(p, FrameGlyph::Close, State::Normal); }},
    {"button-close-over.png", [](const Palette& p) { return frameButton(p, FrameGlyph::Close, State::Over); }},
    {"button-min-normal.png", [](const Palette& p) { return frameButton(p, FrameGlyph::Hide, State::Normal); }},
    {"button-min-over.png", [](const Palette& p) { return frameButton(p, FrameGlyph::Hide, State::Over); }},
    {"button-Skins-normal.png", [](const Palette& p) { return frameButton(p, FrameGlyph::Skins, State::Normal); }},
    {"button-Skins-over.png", [](const Palette& p) { return frameButton(p, FrameGlyph::Skins, State::Over); }},
    {"button-PrePage-normal.png", [](const Palette& p) { return pageButton(p, PageGlyph::Basic, State::Normal); }},
    {"button-PrePage-over.png", [](const Palette& p) { return pageButton(p, PageGlyph::Basic, State::Over); }},
    {"button-NextPage-normal.png", [](const Palette& p) { return pageButton(p, PageGlyph::Advanced, State::Normal); }},
    {"button-NextPage-over.png", [](const Palette& p) { return pageButton(p, PageGlyph::Advanced, State::Over); }},
    {"DropdownBox-normal.png", [](const Palette& p) { return dropdownBox(p, State::Normal); }},
    {"DropdownBox-over.png", [](const Palette& p) { return dropdownBox(p, State::Over); }},
    {"Pane.png", [](const Palette& p) { return tickBox(p, false); }},
    {"PaneMakingTick.png", [](const Palette& p) { return tickBox(p, true); }},
    {"slider-light.png", [](const Palette& p) { return sliderSegment(p, SliderKind::Pointer, true); }},
    {"slider-dark.png", [](const Palette& p) { return sliderSegment(p, SliderKind::Pointer, false); }},
    {"slider-DPI-light.png", [](const Palette& p) { return sliderSegment(p, SliderKind::Dpi, true); }},
    {"slider-DPI-dark.png", [](const Palette& p) { return sliderSegment(p, SliderKind::Dpi, false); }},
    {"slider-RP-light.png", [](const Palette& p) { return sliderSegment(p, SliderKind::ReportRate, true); }},
    {"slider-RP-dark.png", [](const Palette& p) { return sliderSegment(p, SliderKind::ReportRate, false); }},
    {"combo-key.png", [](const Palette& p) { return dialogBackground(p, DialogKind::ComboKey); }},
    {"delay-time.png", [](const Palette& p) { return dialogBackground(p, DialogKind::DelayTime); }},
    {"fire-key.png", [](const Palette& p) { return dialogBackground(p, DialogKind::FireKey); }},
    {"macro-key.png", [](const Palette& p) { return dialogBackground(p, DialogKind::MacroKey); }},
    {"media-key.png", [](const Palette& p) { return dialogBackground(p, DialogKind::MediaKey); }},
    {"single-key.png", [](const Palette& p) { return dialogBackground(p, DialogKind::SingleKey); }},
    {"skins.png", [](const Palette& p) { return dialogBackground(p, DialogKind::Skins); }},
    {"windows-key.png", [](const Palette& p) { return dialogBackground(p, DialogKind::WindowsKey); }},
};
// clang-format on

static_assert(std::size(kDrawers) == kSkinImages.size(), "every skin image needs exactly one drawer");

// A linear search by file name; it returns nullptr for a name the layout does not list. The
// static_assert checks only the counts, so this lookup is what matches the names.
const SkinImage* expected(const char* file) {
    for (const auto& img : kSkinImages)
        if (std::strcmp(img.file, file) == 0) return &img;
    return nullptr;
}

// save refuses an image whose size differs from the layout's and prints both sizes. Both failures
// return false rather than stopping, so the caller can go on with the remaining images.
bool save(const QImage& img, const QString& path, tarvik::layout::Size size) {
    if (img.width() != size.width || img.height() != size.height) {
        std::fprintf(stderr, "%s: drawn %dx%d, laid out for %dx%d\n", qPrintable(path), img.width(), img.height(),
                     size.width, size.height);
        return false;
    }
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "%s: cannot write\n", qPrintable(path));
        return false;
    }
    return true;
}

// One size of the icon theme's copy: smooth scaling averages the drawn pixels, so the small sizes
// keep the silhouette and the accent rim without sharpening artefacts.
bool saveThemeIcon(const QImage& icon, const QString& icons, int size) {
    // std::atoi yields 0 for an argument that is not a number, so such an argument is refused here
    // too. A size above the drawn width would mean scaling up, which is also refused.
    if (size <= 0 || size > icon.width()) {
        std::fprintf(stderr, "icon size %d: not between 1 and %d\n", size, icon.width());
        return false;
    }
    // The size fills both %2 places; size 48 gives <icons>/hicolor/48x48/apps.
    const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(icons).arg(size);
    if (!QDir().mkpath(folder)) return false;
    const QImage scaled = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // save checks the scaled image against {size, size} before writing it.
    return save(scaled, folder + QStringLiteral("/") + QString::fromLatin1(kIconFile), {size, size});
}

// col() treats a zero alpha byte as opaque. HexRgb then drops the alpha, and toUpper gives, for
// example, 0x1F4FD8 → "#1F4FD8".
QString hex(QRgb rgb) { return col(rgb).name(QColor::HexRgb).toUpper(); }

// "skin.ini": the skin's default text color, the faces the window draws texts on (body, title
// bar, panels, buttons in both states), the backgrounds of its lists and fields, which the
// program paints itself, and the face and accent of the standard windows (message boxes, the
// color chooser, scroll bars). The program keeps every text readable on these.
bool writeTextColors(const Palette& pal, const QString& folder) {
    // Eleven faces, in the order listed: the body, title-bar, panel and header colours, then the
    // buttons in their normal and hover states.
    QStringList faces;
    for (const QRgb face : {pal.bgTop, pal.bgBottom, pal.titleTop, pal.titleBottom, pal.panelTop, pal.panelBottom,
                            pal.headerFill, pal.buttonTop, pal.buttonBottom, pal.buttonOverTop, pal.buttonOverBottom})
        faces << hex(face);
    // The file name comes from the program's own ui header, so the generator writes exactly the
    // file the program reads.
    QFile file(QDir(folder).filePath(QString::fromLatin1(tarvik::ui::kSkinColorsFile.data())));
    // Truncate discards whatever an earlier run wrote.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: cannot write\n", qPrintable(file.fileName()));
        return false;
    }
    QTextStream out(&file);
    out << "; The text colors of the " << pal.name << " skin, written by tarvik_skingen.\n"
        << "[Text]\n"
        << "Color=" << hex(pal.text) << "\n"
        << "Faces=" << faces.join(' ') << "\n"
        << "Lists=" << hex(pal.listBase) << ' ' << hex(pal.macroListBase) << "\n"
        << "Window=" << hex(pal.panelBottom) << "\n"
        << "Accent=" << hex(pal.accentDeep) << "\n";
    // The stream's status reports a failed write, which becomes the function's result.
    return out.status() == QTextStream::Ok;
}

// Each skin gets a folder named after its palette. An image name missing from the layout stops
// this skin at once. A failed save is recorded, and the remaining images are still drawn.
bool drawSkin(const Palette& pal, const QDir& skinsDir) {
    const QString folder = skinsDir.filePath(pal.name);
    if (!QDir().mkpath(folder)) return false;
    bool ok = true;
    for (const auto& row : kDrawers) {
        const SkinImage* want = expected(row.file);
        if (!want) {
            std::fprintf(stderr, "%s: not a skin image\n", row.file);
            return false;
        }
        // Putting save first in the && makes it run even after an earlier failure; putting ok
        // first would skip every later image.
        ok = save(row.draw(pal), QDir(folder).filePath(row.file), want->size) && ok;
    }
    return writeTextColors(pal, folder) && ok;
}

}  // namespace
}  // namespace skingen

// Exit 2 means a usage error, 1 means some image or folder failed, and 0 means everything was
// written.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <skins folder> <icons folder> [icon size...]\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);  // fonts need a GUI application, even offscreen
    const QDir skinsDir(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    // The same order of operands draws every skin even when an earlier one failed.
    for (const auto& pal : skingen::kSkins) ok = skingen::drawSkin(pal, skinsDir) && ok;
    const QString icons = QString::fromLocal8Bit(argv[2]);
    // A failure to create the icons folder is recorded, but the icon writes are still tried.
    ok = QDir().mkpath(icons) && ok;
    // The icon uses the default skin's colors.
    const QImage icon = skingen::applicationIcon(skingen::kSkins[0]);
    // The full-size icon must match kIconSize, like every skin image matches its layout size.
    ok = skingen::save(icon, QDir(icons).filePath(skingen::kIconFile), skingen::kIconSize) && ok;
    // Every argument from the third on is one icon-theme size, and each is written independently
    // of the others.
    for (int i = 3; i < argc; ++i) ok = skingen::saveThemeIcon(icon, icons, std::atoi(argv[i])) && ok;
    return ok ? 0 : 1;
}
