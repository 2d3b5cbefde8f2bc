// Looks for the icons beside the program as installed (bin/../share/icons) and as built
// (src/app/../../share/icons); a drawn stand-in otherwise, so the tray never shows an empty square.
#include "app/AppIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QUrl>

#include <cstdlib>
#include <map>
#include <system_error>

#include "base/FileNames.h"

namespace tarvik {
namespace {

// The sizes of hicolor/NxN/apps/tarvik.png under `root`, each with its file.
std::map<int, std::filesystem::path> iconFiles(const std::filesystem::path& root) {
    std::map<int, std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root / "hicolor", ec)) {
        const std::string name = utf8Of(entry.path().filename());
        const int size = std::atoi(name.c_str());
        const std::filesystem::path file = entry.path() / "apps" / "tarvik.png";
        if (size > 0 && name == std::to_string(size) + "x" + std::to_string(size) &&
            std::filesystem::is_regular_file(file, ec))
            files.emplace(size, file);
    }
    return files;
}

QIcon drawnStandIn() {
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 200, 90));
    p.setPen(Qt::NoPen);
    p.drawEllipse(8, 4, 48, 56);
    return QIcon(pixmap);
}

}  // namespace

AppIcon findAppIcon(const std::filesystem::path& exe) {
    // Lexically: the executable's path is its real one already, and its folder's ".." is that
    // folder's parent even where a test names a folder that does not exist.
    const std::filesystem::path dir = exe.parent_path();
    const std::filesystem::path installed = (dir / ".." / "share" / "icons").lexically_normal();
    for (const std::filesystem::path& root : {installed, (dir / ".." / ".." / "share" / "icons").lexically_normal()}) {
        const std::map<int, std::filesystem::path> files = iconFiles(root);
        if (files.empty()) continue;
        AppIcon found;
        for (const auto& [size, file] : files)
            found.icon.addFile(QString::fromStdString(utf8Of(file)), QSize(size, size));
        const std::filesystem::path& largest = files.rbegin()->second;
        found.themeFolder = QString::fromStdString(utf8Of(root));
        if (root != installed)
            found.notificationIcon = QUrl::fromLocalFile(QString::fromStdString(utf8Of(largest.lexically_normal())))
                                         .toString()
                                         .toStdString();
        return found;
    }
    return {drawnStandIn(), {}, "tarvik"};
}

}  // namespace tarvik
