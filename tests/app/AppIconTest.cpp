// The application icon found as installed and as built: every hicolor size in the icon, the
// folder a panel looks the name up in, and a notice icon that a notification service can show
// from a build tree, whose icon no theme holds.
#include <gtest/gtest.h>

#include <QImage>

#include "app/AppIcon.h"
#include "settings/TempFolder.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;

void drawIcon(const fs::path& root, int size) {
    const fs::path folder = root / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    fs::create_directories(folder);
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(QString::fromStdString((folder / "tarvik.png").string())));
}

TEST(AppIcon, TheInstalledIconsGoByTheThemeNameTheBuildTreesByTheirFile) {
    test::TempFolder root;
    drawIcon(root / "usr" / "share" / "icons", 16);
    drawIcon(root / "usr" / "share" / "icons", 48);
    const AppIcon installed = findAppIcon(root / "usr" / "bin" / "tarvik");
    EXPECT_EQ(installed.notificationIcon, "tarvik");
    EXPECT_EQ(installed.themeFolder.toStdString(), (root / "usr" / "share" / "icons").string());
    EXPECT_EQ(installed.icon.availableSizes(), (QList<QSize>{{16, 16}, {48, 48}}));

    drawIcon(root / "build" / "share" / "icons", 32);
    drawIcon(root / "build" / "share" / "icons", 256);
    const AppIcon built = findAppIcon(root / "build" / "src" / "app" / "tarvik");
    EXPECT_EQ(
        built.notificationIcon,
        "file://" + (root / "build" / "share" / "icons" / "hicolor" / "256x256" / "apps" / "tarvik.png").string());
    EXPECT_EQ(built.themeFolder.toStdString(), (root / "build" / "share" / "icons").string());

    const AppIcon none = findAppIcon(root / "elsewhere" / "tarvik");
    EXPECT_FALSE(none.icon.isNull()) << "a drawn stand-in, never an empty square";
    EXPECT_TRUE(none.themeFolder.isEmpty());
}

}  // namespace
}  // namespace tarvik
