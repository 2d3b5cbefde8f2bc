// org.freedesktop.DBus.Properties for an object served by hand (a QDBusVirtualObject): Get and
// GetAll of its read-only properties, Set refused.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariant>

#include <functional>
#include <span>

namespace tarvik::platform {

// The value of a property by its name; an invalid QVariant for a name the object has not.
using PropertyLookup = std::function<QVariant(const QString& name)>;

// True when `message` was a Properties call and has been answered (an unknown property with
// D-Bus's own error); false for any other message. `names` are what GetAll lists.
bool answerPropertiesCall(const QDBusMessage& message, const QDBusConnection& connection,
                          std::span<const char* const> names, const PropertyLookup& property);

}  // namespace tarvik::platform
