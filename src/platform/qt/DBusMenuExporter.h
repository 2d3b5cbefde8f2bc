// A QMenu shown to the desktop's panel as com.canonical.dbusmenu: the panel draws the items
// itself (GNOME's AppIndicator extension, KDE Plasma) and sends back the item the user chose.
#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QMenu>
#include <QPointer>

namespace tarvik::platform {

class DBusMenuExporter : public QDBusVirtualObject {
public:
    // Serves `menu` at `path` of the connection; the menu must outlive the exporter.
    DBusMenuExporter(QDBusConnection connection, QString path, QMenu& menu);
    ~DBusMenuExporter() override;
    // The menu's items changed: the panel reads them again.
    void menuChanged();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QVariant property(const QString& name) const;
    QAction* actionOf(int id) const;
    int idOf(QAction* action) const;
    QVariantMap itemProperties(QAction* action) const;
    QVariantMap propertiesOf(int id) const;
    void activate(int id, const QString& eventId);

    QDBusConnection connection_;
    QString path_;
    QPointer<QMenu> menu_;
    uint revision_ = 1;
    mutable int nextId_ = 1;
    bool registered_ = false;
};

}  // namespace tarvik::platform
