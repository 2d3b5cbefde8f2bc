// The notification-area icon: our own StatusNotifierItem where a panel watches the session bus
// (KDE, GNOME with AppIndicator, sway, Xfce), else QSystemTrayIcon (an X11 tray, Windows).
#pragma once

#include <QIcon>
#include <QMenu>
#include <QPoint>
#include <QSystemTrayIcon>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DesktopNotifier.h"
#include "platform/Tray.h"

namespace tarvik::platform {

class StatusNotifierItem;

// The icon, and the name and folder a panel may look it up under (empty: the pixmaps alone).
struct QtTrayIcon {
    QIcon icon;
    QString name;
    QString themePath;
};

class QtTray : public Tray {
public:
    // Balloons of the StatusNotifierItem go to `notifier`, which must outlive the tray.
    QtTray(QtTrayIcon icon, DesktopNotifier& notifier);
    ~QtTray() override;
    bool available() const override;
    void show(const std::string& tip, TrayListener& listener) override;
    void setMenuTexts(const TrayMenuTexts& texts) override;
    void setProfiles(const std::vector<std::string>& names, const std::string& active) override;
    void setStartWithDesktop(std::optional<bool> on) override;
    void setAutoSwitch(std::optional<bool> on) override;
    void balloon(const std::string& title, const std::string& text, int timeoutMs) override;
    void remove() override;

    QMenu& menu() { return *menu_; }

private:
    bool panelOnBus() const;
    void rebuildMenu();
    void choose(void (TrayListener::*request)());
    void contextMenuAt(QPoint point);

    QtTrayIcon icon_;
    DesktopNotifier& notifier_;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> icon_item_;
    std::unique_ptr<StatusNotifierItem> item_;
    mutable std::optional<bool> panel_;
    TrayMenuTexts texts_;
    std::vector<std::string> profiles_;
    std::string activeProfile_;
    std::optional<bool> startWithDesktop_;
    std::optional<bool> autoSwitch_;
    TrayListener* listener_ = nullptr;
    QString activationToken_;
};

}  // namespace tarvik::platform
