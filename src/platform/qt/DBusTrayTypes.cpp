// Marshalling of the tray's D-Bus structures, and the icon turned into the pixmaps hosts draw.
#include "platform/qt/DBusTrayTypes.h"

#include <QDBusMetaType>
#include <QImage>
#include <QtEndian>

namespace tarvik::platform {

// Renders the icon at six fixed sizes and packs each one as an (iiay) entry. A size whose pixmap
// comes back null is skipped, so the list may hold fewer than six entries, or none for an empty
// icon. Width and height are taken from the image rather than the requested size, because QIcon
// may hand back a smaller pixmap than asked for.
DBusIconPixmaps iconPixmaps(const QIcon& icon) {
    DBusIconPixmaps pixmaps;
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        // In Format_ARGB32 each pixel is one native quint32, 0xAARRGGBB. Swapping it to big endian
        // below lays the bytes out as A, R, G, B, which is the network order the structure
        // carries.
        const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) continue;
        DBusIconPixmap pixmap{image.width(), image.height(), {}};
        // The multiplication is done in qsizetype rather than int. Example: a 64×64 pixmap needs
        // 64*64*4 = 16384 bytes.
        pixmap.argb.resize(static_cast<qsizetype>(image.width()) * image.height() * 4);
        auto* out = reinterpret_cast<quint32*>(pixmap.argb.data());
        for (int y = 0; y < image.height(); ++y) {
            // Each row is read through its own scan line, so the copy does not depend on the
            // image's row stride.
            const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) *out++ = qToBigEndian(line[x]);
        }
        pixmaps.push_back(std::move(pixmap));
    }
    return pixmaps;
}

void registerDBusTrayTypes() {
    // A function-local static is initialised only once, so the lambda runs on the first call and
    // later calls do nothing.
    static const bool registered = [] {
        // Each registration relies on the operator<< and operator>> pair defined below for that
        // type; the list types are registered too, so they marshal as arrays of those structures.
        qDBusRegisterMetaType<DBusIconPixmap>();
        qDBusRegisterMetaType<DBusIconPixmaps>();
        qDBusRegisterMetaType<DBusToolTip>();
        qDBusRegisterMetaType<DBusMenuLayout>();
        qDBusRegisterMetaType<DBusMenuItemProperties>();
        qDBusRegisterMetaType<DBusMenuItemPropertiesList>();
        qDBusRegisterMetaType<DBusMenuEvent>();
        qDBusRegisterMetaType<DBusMenuEventList>();
        return true;
    }();
    (void)registered;
}

// The field order must match (iiay) and the reader below; swapping any two fields breaks the
// signature.
QDBusArgument& operator<<(QDBusArgument& argument, const DBusIconPixmap& pixmap) {
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.argb;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusIconPixmap& pixmap) {
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.argb;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusToolTip& tip) {
    argument.beginStructure();
    argument << tip.iconName << tip.pixmaps << tip.title << tip.text;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusToolTip& tip) {
    argument.beginStructure();
    argument >> tip.iconName >> tip.pixmaps >> tip.title >> tip.text;
    argument.endStructure();
    return argument;
}

// The children travel as variants ("av"), each holding a layout of its own.
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayout& layout) {
    argument.beginStructure();
    argument << layout.id << layout.properties;
    // The array's element type is QDBusVariant, which gives the signature av. Each child is
    // wrapped in a variant and marshalled by this same operator, recursing down the tree; a leaf
    // gives an empty array.
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    for (const DBusMenuLayout& child : layout.children) argument << QDBusVariant(QVariant::fromValue(child));
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayout& layout) {
    argument.beginStructure();
    argument >> layout.id >> layout.properties;
    // The list is cleared first, so a reused layout does not keep children from an earlier read.
    layout.children.clear();
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        // qdbus_cast unpacks the variant's argument into a layout through this operator, which
        // reads grandchildren recursively.
        layout.children.push_back(qdbus_cast<DBusMenuLayout>(child.variant()));
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

// Field order id, eventId, data, timestamp matches (isvu) and must stay the same as the reader
// below.
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event) {
    argument.beginStructure();
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event) {
    argument.beginStructure();
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

}  // namespace tarvik::platform
