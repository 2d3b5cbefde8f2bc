// The structures the StatusNotifierItem and com.canonical.dbusmenu interfaces carry, with their
// D-Bus marshalling: icon pixmaps, the tool tip, menu items and their layout.
#pragma once

#include <QDBusArgument>
#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace tarvik::platform {

// (iiay): one size of an icon, ARGB32 in network byte order.
struct DBusIconPixmap {
    int width = 0;
    int height = 0;
    QByteArray argb;
};
using DBusIconPixmaps = QList<DBusIconPixmap>;

// (sa(iiay)ss): icon name, icon pixmaps, title, text.
struct DBusToolTip {
    QString iconName;
    DBusIconPixmaps pixmaps;
    QString title;
    QString text;
};

// (ia{sv}av): a menu item with its properties and its children, each child in a variant.
struct DBusMenuLayout {
    int id = 0;
    QVariantMap properties;
    QList<DBusMenuLayout> children;
};

// (ia{sv}): one item's properties, as GetGroupProperties lists them.
struct DBusMenuItemProperties {
    int id = 0;
    QVariantMap properties;
};
using DBusMenuItemPropertiesList = QList<DBusMenuItemProperties>;

// (isvu): one event of EventGroup.
struct DBusMenuEvent {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};
using DBusMenuEventList = QList<DBusMenuEvent>;

// The sizes a panel draws an icon at, as pixmaps for hosts that do not look the name up.
DBusIconPixmaps iconPixmaps(const QIcon& icon);

// Registers the types above with Qt's D-Bus type system; safe to call more than once.
void registerDBusTrayTypes();

QDBusArgument& operator<<(QDBusArgument& argument, const DBusIconPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusIconPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusToolTip& tip);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayout& layout);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayout& layout);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event);

}  // namespace tarvik::platform

Q_DECLARE_METATYPE(tarvik::platform::DBusIconPixmap)
Q_DECLARE_METATYPE(tarvik::platform::DBusToolTip)
Q_DECLARE_METATYPE(tarvik::platform::DBusMenuLayout)
Q_DECLARE_METATYPE(tarvik::platform::DBusMenuItemProperties)
Q_DECLARE_METATYPE(tarvik::platform::DBusMenuEvent)
