// org.kde.StatusNotifierItem served by hand (QDBusVirtualObject): properties, the three
// activation requests and the item's registration with the watcher.
#include "platform/qt/StatusNotifierItem.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMetaObject>

#include "platform/qt/DBusProperties.h"
#include "platform/qt/DBusTrayTypes.h"

namespace tarvik::platform {
namespace {

// Used to filter incoming method calls and as the interface of every emitted signal.
constexpr auto kItemInterface = "org.kde.StatusNotifierItem";
constexpr auto kWatcherService = "org.kde.StatusNotifierWatcher";
constexpr auto kWatcherPath = "/StatusNotifierWatcher";
constexpr auto kWatcherInterface = "org.kde.StatusNotifierWatcher";
constexpr auto kProperties = "org.freedesktop.DBus.Properties";
// These are the names GetAll lists through answerPropertiesCall; each one must have a branch in
// property() and an entry in kIntrospection.
constexpr const char* kPropertyNames[] = {"Category",
                                          "Id",
                                          "Title",
                                          "Status",
                                          "WindowId",
                                          "IconName",
                                          "IconThemePath",
                                          "IconPixmap",
                                          "OverlayIconName",
                                          "OverlayIconPixmap",
                                          "AttentionIconName",
                                          "AttentionIconPixmap",
                                          "AttentionMovieName",
                                          "ToolTip",
                                          "ItemIsMenu",
                                          "Menu"};
// The single object path where this virtual object answers; signals are also sent from it.
constexpr auto kItemPath = "/StatusNotifierItem";
// The path where the menu exporter serves the QMenu; the Menu property points panels to it.
constexpr auto kMenuPath = "/MenuBar";

// Returned by introspect() for any path. Every property is declared read-only, matching
// answerPropertiesCall's refusal of Set. Scroll is declared here and is answered with an empty
// reply, but nothing is done with it.
const char* kIntrospection =
    "  <interface name=\"org.kde.StatusNotifierItem\">\n"
    "    <property name=\"Category\" type=\"s\" access=\"read\"/>\n"
    "    <property name=\"Id\" type=\"s\" access=\"read\"/>\n"
    "    <property name=\"Title\" type=\"s\" access=\"read\"/>\n"
    "    <property name=\"Status\" type=\"s\" access=\"read\"/>\n"
    "    <property name=\"WindowId\" type=\"i\" access=\"read\"/>\n"
    "    <property name=\"IconName\" type=\"s\" access=\"read\"/>\n"
    "    <property name=\"IconThemePath\" type=\"s\" access=\"read\"/>\n"
    "    <property name=\"IconPixmap\" type=\"a(iiay)\" access=\"read\"/>\n"
    "    <property name=\"OverlayIconName\" type=\"s\" access=\"read\"/>\n"
    "    <property name=\"OverlayIconPixmap\" type=\"a(iiay)\" access=\"read\"/>\n"
    "    <property name=\"AttentionIconName\" type=\"s\" access=\"read\"/>\n"
    "    <property name=\"AttentionIconPixmap\" type=\"a(iiay)\" access=\"read\"/>\n"
    "    <property name=\"AttentionMovieName\" type=\"s\" access=\"read\"/>\n"
    "    <property name=\"ToolTip\" type=\"(sa(iiay)ss)\" access=\"read\"/>\n"
    "    <property name=\"ItemIsMenu\" type=\"b\" access=\"read\"/>\n"
    "    <property name=\"Menu\" type=\"o\" access=\"read\"/>\n"
    "    <method name=\"ContextMenu\"><arg name=\"x\" type=\"i\" direction=\"in\"/>"
    "<arg name=\"y\" type=\"i\" direction=\"in\"/></method>\n"
    "    <method name=\"Activate\"><arg name=\"x\" type=\"i\" direction=\"in\"/>"
    "<arg name=\"y\" type=\"i\" direction=\"in\"/></method>\n"
    "    <method name=\"SecondaryActivate\"><arg name=\"x\" type=\"i\" direction=\"in\"/>"
    "<arg name=\"y\" type=\"i\" direction=\"in\"/></method>\n"
    "    <method name=\"Scroll\"><arg name=\"delta\" type=\"i\" direction=\"in\"/>"
    "<arg name=\"orientation\" type=\"s\" direction=\"in\"/></method>\n"
    "    <method name=\"ProvideXdgActivationToken\"><arg name=\"token\" type=\"s\" direction=\"in\"/></method>\n"
    "    <signal name=\"NewTitle\"/>\n"
    "    <signal name=\"NewIcon\"/>\n"
    "    <signal name=\"NewAttentionIcon\"/>\n"
    "    <signal name=\"NewOverlayIcon\"/>\n"
    "    <signal name=\"NewToolTip\"/>\n"
    "    <signal name=\"NewStatus\"><arg name=\"status\" type=\"s\"/></signal>\n"
    "  </interface>\n";

// Runs a request on the interface thread's next turn, after the panel has its answer: showing a
// window or a menu must not hold the bus.
void later(const std::function<void(QPoint)>& request, QPoint point) {
    // An unset request queues nothing.
    if (!request) return;
    // The lambda holds a copy of the request, and the queued connection runs it only after
    // handleMessage has returned and the reply has been sent.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [request, point] { request(point); }, Qt::QueuedConnection);
}

}  // namespace

// Returns false as soon as the bus is disconnected or no watcher name is registered. Otherwise it
// asks the watcher whether a host is registered.
bool StatusNotifierItem::panelPresent() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() ||
        !bus.interface()->isServiceRegistered(QString::fromLatin1(kWatcherService)))
        return false;
    QDBusMessage get =
        QDBusMessage::createMethodCall(QString::fromLatin1(kWatcherService), QString::fromLatin1(kWatcherPath),
                                       QString::fromLatin1(kProperties), QStringLiteral("Get"));
    get << QString::fromLatin1(kWatcherInterface) << QStringLiteral("IsStatusNotifierHostRegistered");
    // Blocks the calling thread for at most 2000 ms; a timeout or an error reply is not a
    // ReplyMessage, so the result is false.
    const QDBusMessage reply = bus.call(get, QDBus::Block, 2000);
    // Get answers with one variant; its value is unwrapped from the QDBusVariant and read as a
    // bool.
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().front().value<QDBusVariant>().variant().toBool();
}

StatusNotifierItem::StatusNotifierItem(Look look, QMenu& menu, Requests requests)
    : connection_(QDBusConnection::sessionBus()), look_(std::move(look)), requests_(std::move(requests)) {
    // Registration must come before any Get, because IconPixmap and ToolTip marshal these custom
    // types.
    registerDBusTrayTypes();
    // The bus name panels expect of an item: unique per process and item.
    service_ = QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid());
    // This name is the one registerWithWatcher hands to the watcher.
    connection_.registerService(service_);
    // SingleNode: the object answers only at kItemPath itself. registered_ records success so the
    // destructor unregisters only a path it holds.
    registered_ = connection_.registerVirtualObject(QString::fromLatin1(kItemPath), this, QDBusConnection::SingleNode);
    // The exporter serves the same QMenu the caller owns, so that menu must outlive this item.
    menu_ = std::make_unique<DBusMenuExporter>(connection_, QString::fromLatin1(kMenuPath), menu);
    // Fires when the watcher's name appears on the bus again, for example a restarted panel, and
    // the lambda registers the item anew.
    watcher_ = std::make_unique<QDBusServiceWatcher>(QString::fromLatin1(kWatcherService), connection_,
                                                     QDBusServiceWatcher::WatchForRegistration);
    QObject::connect(watcher_.get(), &QDBusServiceWatcher::serviceRegistered, watcher_.get(),
                     [this] { registerWithWatcher(); });
    // The first registration. If no watcher is present, the message reaches no one, and the
    // service watcher covers its later arrival.
    registerWithWatcher();
}

// The watcher is reset first so no re-registration can start during teardown. The menu exporter
// goes next, then the object path, then the bus name.
StatusNotifierItem::~StatusNotifierItem() {
    watcher_.reset();
    menu_.reset();
    if (registered_) connection_.unregisterObject(QString::fromLatin1(kItemPath));
    connection_.unregisterService(service_);
}

// Without waiting for the answer: a busy panel must not stall the window.
void StatusNotifierItem::registerWithWatcher() {
    // The argument is the item's bus name, so the watcher finds the item at kItemPath under that
    // name.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kWatcherService), QString::fromLatin1(kWatcherPath), QString::fromLatin1(kWatcherInterface),
        QStringLiteral("RegisterStatusNotifierItem"));
    call << service_;
    connection_.send(call);
}

void StatusNotifierItem::setToolTip(const QString& text) {
    toolTip_ = text;
    // The signal carries no data; the panel reads ToolTip again, which property() builds from
    // toolTip_.
    emitSignal("NewToolTip");
}

// Forwarded to the exporter, which owns the menu's D-Bus state.
void StatusNotifierItem::menuChanged() { menu_->menuChanged(); }

void StatusNotifierItem::emitSignal(const char* name) {
    connection_.send(QDBusMessage::createSignal(QString::fromLatin1(kItemPath), QString::fromLatin1(kItemInterface),
                                                QString::fromLatin1(name)));
}

QString StatusNotifierItem::introspect(const QString&) const { return QString::fromLatin1(kIntrospection); }

// Most values are constants. IconPixmap is rendered anew on every Get and GetAll. An unknown name
// returns an invalid QVariant, which answerPropertiesCall treats as no such property.
QVariant StatusNotifierItem::property(const QString& name) const {
    if (name == QLatin1String("Category")) return QStringLiteral("Hardware");
    if (name == QLatin1String("Id")) return QStringLiteral("tarvik");
    if (name == QLatin1String("Title")) return QStringLiteral("Tarvik");
    if (name == QLatin1String("Status")) return QStringLiteral("Active");
    if (name == QLatin1String("WindowId")) return 0;
    if (name == QLatin1String("IconName")) return look_.iconName;
    if (name == QLatin1String("IconThemePath")) return look_.iconThemePath;
    if (name == QLatin1String("IconPixmap")) return QVariant::fromValue(iconPixmaps(look_.icon));
    if (name == QLatin1String("OverlayIconName") || name == QLatin1String("AttentionIconName") ||
        name == QLatin1String("AttentionMovieName"))
        return QString();
    if (name == QLatin1String("OverlayIconPixmap") || name == QLatin1String("AttentionIconPixmap"))
        return QVariant::fromValue(DBusIconPixmaps());
    // The tool tip carries the icon name, no pixmaps, toolTip_ as its title and an empty text.
    if (name == QLatin1String("ToolTip")) return QVariant::fromValue(DBusToolTip{look_.iconName, {}, toolTip_, {}});
    // Not a mere menu: a click is Activate, and the panel shows the menu on the other button.
    if (name == QLatin1String("ItemIsMenu")) return false;
    // Wrapped as QDBusObjectPath so it marshals as type o, as the introspection declares.
    if (name == QLatin1String("Menu")) return QVariant::fromValue(QDBusObjectPath(QString::fromLatin1(kMenuPath)));
    return {};
}

bool StatusNotifierItem::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    const QString member = message.member();
    const QList<QVariant> args = message.arguments();
    // Properties calls are tried first; answerPropertiesCall claims only those messages.
    if (answerPropertiesCall(message, connection, kPropertyNames,
                             [this](const QString& name) { return property(name); }))
        return true;
    // A call with no interface at all is still taken as a method of the item.
    if (message.interface() != QLatin1String(kItemInterface) && !message.interface().isEmpty()) return false;
    // QList::value gives an invalid QVariant past the end, so a missing coordinate reads as 0. A
    // ContextMenu at (0,0) therefore carries a null QPoint.
    const QPoint point(args.value(0).toInt(), args.value(1).toInt());
    if (member == QLatin1String("Activate")) later(requests_.activate, point);
    else if (member == QLatin1String("SecondaryActivate")) later(requests_.secondaryActivate, point);
    else if (member == QLatin1String("ContextMenu")) later(requests_.contextMenu, point);
    else if (member == QLatin1String("ProvideXdgActivationToken")) {
        // The token is stored at once rather than queued, so it is already in place when a queued
        // Activate runs.
        if (requests_.activationToken) requests_.activationToken(args.value(0).toString());
    } else if (member != QLatin1String("Scroll")) {
        // Any other member is left unanswered here, and false hands it back to Qt.
        return false;
    }
    // The empty reply goes out before any queued request runs, so the panel is not kept waiting on
    // the window or the menu.
    connection.send(message.createReply());
    return true;
}

}  // namespace tarvik::platform
