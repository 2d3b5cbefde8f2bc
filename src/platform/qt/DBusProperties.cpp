// The Properties interface's three calls answered from a lookup.
#include "platform/qt/DBusProperties.h"

#include <QDBusVariant>
#include <QVariantMap>

namespace tarvik::platform {

// Returns false when the message is not for the Properties interface, or names a member not
// handled here, so the caller can try its own handling.
bool answerPropertiesCall(const QDBusMessage& message, const QDBusConnection& connection,
                          std::span<const char* const> names, const PropertyLookup& property) {
    if (message.interface() != QLatin1String("org.freedesktop.DBus.Properties")) return false;
    const QString member = message.member();
    const QList<QVariant> args = message.arguments();
    // The interface argument, args[0], is ignored. A Get with any other number of arguments
    // matches no branch and returns false.
    if (member == QLatin1String("Get") && args.size() == 2) {
        const QVariant value = property(args[1].toString());
        connection.send(value.isValid() ? message.createReply(QVariant::fromValue(QDBusVariant(value)))
                                        : message.createErrorReply(QDBusError::UnknownProperty, args[1].toString()));
    } else if (member == QLatin1String("GetAll")) {
        QVariantMap all;
        // Every listed name is inserted, even one for which the lookup returns an invalid value.
        for (const char* name : names) all.insert(QString::fromLatin1(name), property(QString::fromLatin1(name)));
        connection.send(message.createReply(QVariant::fromValue(all)));
    } else if (member == QLatin1String("Set")) {
        // Set is always refused, so every property is read-only.
        connection.send(message.createErrorReply(QDBusError::PropertyReadOnly, args.value(1).toString()));
    } else {
        return false;
    }
    return true;
}

}  // namespace tarvik::platform
