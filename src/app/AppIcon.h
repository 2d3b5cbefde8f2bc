// The application icon for the window, the tray and the notices: the hicolor PNGs of the
// installation or of the build tree, every size in one QIcon, and the names a panel and a
// notification service find it under.
#pragma once

#include <QIcon>
#include <QString>

#include <filesystem>
#include <string>

namespace tarvik {

struct AppIcon {
    QIcon icon;
    // The folder holding hicolor/NxN/apps/tarvik.png; empty when none was found.
    QString themeFolder;
    // Notify's app_icon: "tarvik" for an installation (its theme holds the icon), else the file
    // URL of the build tree's PNG, which no theme holds.
    std::string notificationIcon = "tarvik";
};

AppIcon findAppIcon(const std::filesystem::path& exe);

}  // namespace tarvik
