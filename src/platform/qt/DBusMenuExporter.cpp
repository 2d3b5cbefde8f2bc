// com.canonical.dbusmenu over a QMenu: every action one item with an id of its own, kept across
// rebuilds of the menu so a late click never lands on another item; separators, check marks
// and disabled items as the panel expects them.
#include "platform/qt/DBusMenuExporter.h"

#include <QAction>
#include <QDBusMessage>
#include <QMetaObject>

#include "platform/qt/DBusProperties.h"
#include "platform/qt/DBusTrayTypes.h"

namespace tarvik::platform {
namespace {

// Used both to stamp outgoing signals and to check the interface of incoming calls.
constexpr auto kInterface = "com.canonical.dbusmenu";
// The names GetAll reports, each answered through property(). A name listed here that property()
// does not know would be reported as an invalid value.
constexpr const char* kPropertyNames[] = {"Version", "TextDirection", "Status", "IconThemePath"};
// A dynamic property on each QAction that holds its id. It lives on the action object, so an
// action keeps its id for as long as that object exists.
constexpr const char* kIdProperty = "tarvikMenuId";
// Id 0 is the menu itself. idOf() hands out ids from 1 upward, so an action never gets the root's
// id.
constexpr int kRootId = 0;

// dbusmenu marks a mnemonic with "_"; the action's own "&" marks become that, a plain "_" doubles.
QString dbusLabel(QString text) {
    // Underscores are doubled before the loop, so the "_" it writes for an "&" is not doubled. For
    // example, "Save_as &Now" becomes "Save__as _Now", and "&&" becomes a plain "&".
    text.replace(QLatin1Char('_'), QStringLiteral("__"));
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone "&" as the last character fails the bound check and is copied as it is.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
            out += text[i] == QLatin1Char('&') ? QStringLiteral("&") : QStringLiteral("_") + text[i];
            continue;
        }
        out += text[i];
    }
    return out;
}

// Returned by introspect(). It names the members that handleMessage() answers.
const char* kIntrospection =
    "  <interface name=\"com.canonical.dbusmenu\">\n"
    "    <property name=\"Version\" type=\"u\" access=\"read\"/>\n"
    "    <property name=\"TextDirection\" type=\"s\" access=\"read\"/>\n"
    "    <property name=\"Status\" type=\"s\" access=\"read\"/>\n"
    "    <property name=\"IconThemePath\" type=\"as\" access=\"read\"/>\n"
    "    <method name=\"GetLayout\"><arg type=\"i\" name=\"parentId\" direction=\"in\"/>"
    "<arg type=\"i\" name=\"recursionDepth\" direction=\"in\"/><arg type=\"as\" name=\"propertyNames\" "
    "direction=\"in\"/><arg type=\"u\" name=\"revision\" direction=\"out\"/><arg type=\"(ia{sv}av)\" "
    "name=\"layout\" direction=\"out\"/></method>\n"
    "    <method name=\"GetGroupProperties\"><arg type=\"ai\" name=\"ids\" direction=\"in\"/><arg type=\"as\" "
    "name=\"propertyNames\" direction=\"in\"/><arg type=\"a(ia{sv})\" name=\"properties\" "
    "direction=\"out\"/></method>\n"
    "    <method name=\"GetProperty\"><arg type=\"i\" name=\"id\" direction=\"in\"/><arg type=\"s\" name=\"name\" "
    "direction=\"in\"/><arg type=\"v\" name=\"value\" direction=\"out\"/></method>\n"
    "    <method name=\"Event\"><arg type=\"i\" name=\"id\" direction=\"in\"/><arg type=\"s\" name=\"eventId\" "
    "direction=\"in\"/><arg type=\"v\" name=\"data\" direction=\"in\"/><arg type=\"u\" name=\"timestamp\" "
    "direction=\"in\"/></method>\n"
    "    <method name=\"EventGroup\"><arg type=\"a(isvu)\" name=\"events\" direction=\"in\"/><arg type=\"ai\" "
    "name=\"idErrors\" direction=\"out\"/></method>\n"
    "    <method name=\"AboutToShow\"><arg type=\"i\" name=\"id\" direction=\"in\"/><arg type=\"b\" "
    "name=\"needUpdate\" direction=\"out\"/></method>\n"
    "    <method name=\"AboutToShowGroup\"><arg type=\"ai\" name=\"ids\" direction=\"in\"/><arg type=\"ai\" "
    "name=\"updatesNeeded\" direction=\"out\"/><arg type=\"ai\" name=\"idErrors\" direction=\"out\"/></method>\n"
    "    <signal name=\"ItemsPropertiesUpdated\"><arg type=\"a(ia{sv})\" name=\"updatedProps\"/><arg "
    "type=\"a(ias)\" name=\"removedProps\"/></signal>\n"
    "    <signal name=\"LayoutUpdated\"><arg type=\"u\" name=\"revision\"/><arg type=\"i\" name=\"parent\"/></signal>\n"
    "    <signal name=\"ItemActivationRequested\"><arg type=\"i\" name=\"id\"/><arg type=\"u\" "
    "name=\"timestamp\"/></signal>\n"
    "  </interface>\n";

}  // namespace

DBusMenuExporter::DBusMenuExporter(QDBusConnection connection, QString path, QMenu& menu)
    : connection_(std::move(connection)), path_(std::move(path)), menu_(&menu) {
    // The custom tray types are registered before the object goes on the bus, so the first reply
    // can already marshal them.
    registerDBusTrayTypes();
    // registered_ records whether registration succeeded, so the destructor unregisters only a
    // path this object actually holds.
    registered_ = connection_.registerVirtualObject(path_, this, QDBusConnection::SingleNode);
}

DBusMenuExporter::~DBusMenuExporter() {
    if (registered_) connection_.unregisterObject(path_);
}

void DBusMenuExporter::menuChanged() {
    // The new revision goes out with LayoutUpdated on the root. It is the revision GetLayout
    // reports, which tells the panel to fetch the layout again.
    ++revision_;
    QDBusMessage signal = QDBusMessage::createSignal(path_, QString::fromLatin1(kInterface), "LayoutUpdated");
    signal << revision_ << kRootId;
    connection_.send(signal);
}

QString DBusMenuExporter::introspect(const QString&) const { return QString::fromLatin1(kIntrospection); }

// Ids are assigned lazily, and nextId_ is mutable so that const lookups can assign them. An action
// without the property fails the toInt() check and takes the next number. For example, three
// actions get 1, 2 and 3; an action added later gets 4 while the first three keep theirs. Because
// nextId_ only grows, an id is never handed out twice.
int DBusMenuExporter::idOf(QAction* action) const {
    bool ok = false;
    const int id = action->property(kIdProperty).toInt(&ok);
    if (ok && id > 0) return id;
    action->setProperty(kIdProperty, nextId_);
    return nextId_++;
}

// A linear scan that also gives ids to actions not seen before. It returns null once the menu is
// gone or when no current action has that id, such as a stale id from a removed action.
QAction* DBusMenuExporter::actionOf(int id) const {
    if (!menu_) return nullptr;
    for (QAction* action : menu_->actions())
        if (idOf(action) == id) return action;
    return nullptr;
}

QVariantMap DBusMenuExporter::itemProperties(QAction* action) const {
    QVariantMap properties;
    // A separator carries only its type; the label and check state are left out.
    if (action->isSeparator()) {
        properties.insert(QStringLiteral("type"), QStringLiteral("separator"));
    } else {
        properties.insert(QStringLiteral("label"), dbusLabel(action->text()));
        if (action->isCheckable()) {
            properties.insert(QStringLiteral("toggle-type"), QStringLiteral("checkmark"));
            // dbusmenu expects the check state as an integer, 1 or 0, not as a boolean.
            properties.insert(QStringLiteral("toggle-state"), action->isChecked() ? 1 : 0);
        }
    }
    // "enabled" and "visible" are sent only when false, so the protocol's defaults apply
    // otherwise.
    if (!action->isEnabled()) properties.insert(QStringLiteral("enabled"), false);
    if (!action->isVisible()) properties.insert(QStringLiteral("visible"), false);
    return properties;
}

QVariantMap DBusMenuExporter::propertiesOf(int id) const {
    // The root reports "submenu" so the panel treats it as having children. An unknown id gets an
    // empty map rather than an error.
    if (id == kRootId) return {{QStringLiteral("children-display"), QStringLiteral("submenu")}};
    QAction* action = actionOf(id);
    return action ? itemProperties(action) : QVariantMap();
}

QVariant DBusMenuExporter::property(const QString& name) const {
    // Any other name returns an invalid QVariant, which answerPropertiesCall turns into an
    // UnknownProperty error.
    if (name == QLatin1String("Version")) return 3u;
    if (name == QLatin1String("TextDirection")) return QStringLiteral("ltr");
    if (name == QLatin1String("Status")) return QStringLiteral("normal");
    if (name == QLatin1String("IconThemePath")) return QStringList();
    return {};
}

// The chosen item runs after the answer has gone, on the interface thread's next turn: the
// action may rebuild this very menu.
void DBusMenuExporter::activate(int id, const QString& eventId) {
    // Only clicks act; other events such as hover or open are ignored.
    if (eventId != QLatin1String("clicked")) return;
    // A QPointer, so the queued call sees null if the action is deleted before it runs.
    QPointer<QAction> action = actionOf(id);
    if (!action || !action->isEnabled() || action->isSeparator()) return;
    QMetaObject::invokeMethod(
        action,
        [action] {
            if (action) action->trigger();
        },
        Qt::QueuedConnection);
}

bool DBusMenuExporter::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    const QString member = message.member();
    const QList<QVariant> args = message.arguments();
    if (answerPropertiesCall(message, connection, kPropertyNames,
                             [this](const QString& name) { return property(name); }))
        return true;
    // An empty interface is accepted, because a D-Bus caller may leave it out.
    if (message.interface() != QLatin1String(kInterface) && !message.interface().isEmpty()) return false;
    if (member == QLatin1String("GetLayout")) {
        // recursionDepth and propertyNames are ignored: every item comes with all its properties.
        // Only the root lists children; any other parent returns its own properties with none.
        const int parent = args.value(0).toInt();
        DBusMenuLayout layout{parent, propertiesOf(parent), {}};
        if (parent == kRootId && menu_)
            for (QAction* action : menu_->actions())
                layout.children.push_back({idOf(action), itemProperties(action), {}});
        connection.send(message.createReply({QVariant::fromValue(revision_), QVariant::fromValue(layout)}));
        return true;
    }
    if (member == QLatin1String("GetGroupProperties")) {
        DBusMenuItemPropertiesList items;
        // Unknown ids are answered with an empty property map, not with an error.
        for (const int id : qdbus_cast<QList<int>>(args.value(0))) items.push_back({id, propertiesOf(id)});
        connection.send(message.createReply(QVariant::fromValue(items)));
        return true;
    }
    if (member == QLatin1String("GetProperty")) {
        // An unknown id or property name yields an empty variant, wrapped like any other value.
        const QVariant value = propertiesOf(args.value(0).toInt()).value(args.value(1).toString());
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
        return true;
    }
    if (member == QLatin1String("Event")) {
        activate(args.value(0).toInt(), args.value(1).toString());
        // The reply goes out at once, even for an unknown id, while the action itself runs on a
        // later turn.
        connection.send(message.createReply());
        return true;
    }
    if (member == QLatin1String("EventGroup")) {
        QList<int> errors;
        for (const DBusMenuEvent& event : qdbus_cast<DBusMenuEventList>(args.value(0))) {
            // The root id passes to activate(), where actionOf(0) finds nothing because no action
            // has id 0, so nothing runs.
            if (event.id != kRootId && !actionOf(event.id)) errors.push_back(event.id);
            else activate(event.id, event.eventId);
        }
        connection.send(message.createReply(QVariant::fromValue(errors)));
        return true;
    }
    if (member == QLatin1String("AboutToShow")) {
        // Answers that no update is needed, since menuChanged() already announces every change.
        connection.send(message.createReply(false));
        return true;
    }
    if (member == QLatin1String("AboutToShowGroup")) {
        // Reports no updates needed and no id errors.
        connection.send(message.createReply({QVariant::fromValue(QList<int>()), QVariant::fromValue(QList<int>())}));
        return true;
    }
    // Returning false leaves any other member unhandled by this object.
    return false;
}

}  // namespace tarvik::platform
