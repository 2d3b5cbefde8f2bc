// The tray icon as a StatusNotifierItem of our own on the session bus (KDE Plasma, GNOME with
// the AppIndicator extension, swaybar, Xfce and LXQt panels): it answers Activate,
// SecondaryActivate and ContextMenu as the panel asks, says it is no mere menu, and shows its
// menu through com.canonical.dbusmenu. Registered with the panel's StatusNotifierWatcher, and
// again whenever the watcher comes back (a restarted panel).
#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QIcon>
#include <QMenu>
#include <QPoint>

#include <functional>
#include <memory>

#include "platform/qt/DBusMenuExporter.h"

namespace tarvik::platform {

class StatusNotifierItem : public QDBusVirtualObject {
public:
    struct Requests {
        std::function<void(QPoint)> activate;           // the primary click
        std::function<void(QPoint)> secondaryActivate;  // the middle click
        std::function<void(QPoint)> contextMenu;        // a panel that draws no menu itself asks for ours
        // KDE hands the token it got for the click just before Activate, so the window may take the focus.
        std::function<void(const QString& token)> activationToken;
    };
    struct Look {
        QIcon icon;
        QString iconName;       // looked up in the icon theme (and in iconThemePath)
        QString iconThemePath;  // a folder with hicolor/NxN/apps/<iconName>.png; empty: the theme alone
    };

    // True when a panel's watcher and host are on the session bus: the item would be shown.
    static bool panelPresent();

    StatusNotifierItem(Look look, QMenu& menu, Requests requests);
    ~StatusNotifierItem() override;
    void setToolTip(const QString& text);
    // The menu's items changed.
    void menuChanged();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    void registerWithWatcher();
    QVariant property(const QString& name) const;
    void emitSignal(const char* name);

    QDBusConnection connection_;
    QString service_;
    Look look_;
    QString toolTip_;
    Requests requests_;
    std::unique_ptr<DBusMenuExporter> menu_;
    std::unique_ptr<QDBusServiceWatcher> watcher_;
    bool registered_ = false;
};

}  // namespace tarvik::platform
