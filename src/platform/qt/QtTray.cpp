// The tray's menu and the two ways of showing it: a click shows the window (or says the mouse is
// missing), "Show Tarvik" always shows it, and the menu holds the profiles, "Start with the
// desktop" and "Exit".
#include "platform/qt/QtTray.h"

#include <QCursor>
#include <QGuiApplication>

#ifdef TARVIK_HAVE_QTDBUS
#include "platform/qt/StatusNotifierItem.h"
#else
// A Qt without D-Bus (Windows') makes no item: the tray is QSystemTrayIcon alone.
class tarvik::platform::StatusNotifierItem {};
#endif

namespace tarvik::platform {

QtTray::QtTray(QtTrayIcon icon, DesktopNotifier& notifier)
    : icon_(std::move(icon)), notifier_(notifier), menu_(std::make_unique<QMenu>()) {
    rebuildMenu();
}

QtTray::~QtTray() = default;

bool QtTray::panelOnBus() const {
#ifdef TARVIK_HAVE_QTDBUS
    if (!panel_) panel_ = StatusNotifierItem::panelPresent();
    return *panel_;
#else
    return false;
#endif
}

bool QtTray::available() const { return panelOnBus() || QSystemTrayIcon::isSystemTrayAvailable(); }

// Before the window is shown: the token the panel handed over lets a Wayland window take the focus.
void QtTray::choose(void (TrayListener::*request)()) {
    if (!listener_) return;
    if (!activationToken_.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", std::exchange(activationToken_, {}).toUtf8());
    (listener_->*request)();
}

// A panel that draws no menu of its own (swaybar) asks for ours. Wayland gives a popup no place
// without a shown parent window, so there the request leads to the window itself.
void QtTray::contextMenuAt(QPoint point) {
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        choose(&TrayListener::trayShowChosen);
        return;
    }
    menu_->popup(point.isNull() ? QCursor::pos() : point);
    menu_->activateWindow();
}

void QtTray::show(const std::string& tip, TrayListener& listener) {
    listener_ = &listener;
#ifdef TARVIK_HAVE_QTDBUS
    if (panelOnBus()) {
        StatusNotifierItem::Requests requests{[this](QPoint) { choose(&TrayListener::trayClicked); },
                                              [this](QPoint) { choose(&TrayListener::trayShowChosen); },
                                              [this](QPoint point) { contextMenuAt(point); },
                                              [this](const QString& token) { activationToken_ = token; }};
        item_ = std::make_unique<StatusNotifierItem>(StatusNotifierItem::Look{icon_.icon, icon_.name, icon_.themePath},
                                                     *menu_, std::move(requests));
        item_->setToolTip(QString::fromStdString(tip));
        return;
    }
#endif
    icon_item_ = std::make_unique<QSystemTrayIcon>(icon_.icon);
    icon_item_->setToolTip(QString::fromStdString(tip));
    icon_item_->setContextMenu(menu_.get());
    QObject::connect(icon_item_.get(), &QSystemTrayIcon::activated, icon_item_.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                             choose(&TrayListener::trayClicked);
                         else if (reason == QSystemTrayIcon::MiddleClick) choose(&TrayListener::trayShowChosen);
                     });
    icon_item_->show();
}

void QtTray::setMenuTexts(const TrayMenuTexts& texts) {
    texts_ = texts;
    rebuildMenu();
}

void QtTray::setProfiles(const std::vector<std::string>& names, const std::string& active) {
    profiles_ = names;
    activeProfile_ = active;
    rebuildMenu();
}

void QtTray::setStartWithDesktop(std::optional<bool> on) {
    startWithDesktop_ = on;
    rebuildMenu();
}

void QtTray::setAutoSwitch(std::optional<bool> on) {
    autoSwitch_ = on;
    rebuildMenu();
}

// The menu made anew: its actions belong to it and go with clear(). Every choice is queued: the
// choice may rebuild this menu, which must not delete the action mid-signal.
void QtTray::rebuildMenu() {
    menu_->clear();
    const auto add = [this](const std::string& text, auto handler) {
        QAction* action = menu_->addAction(QString::fromStdString(text));
        QObject::connect(action, &QAction::triggered, menu_.get(), handler, Qt::QueuedConnection);
        return action;
    };
    // The default item: bold in an X11 tray's and Windows' menu.
    menu_->setDefaultAction(add(texts_.show, [this] { choose(&TrayListener::trayShowChosen); }));
    menu_->addSeparator();
    // A tick item: choosing it asks for the state it does not show.
    const auto addTick = [&](const std::string& text, bool on, void (TrayListener::*request)(bool)) {
        QAction* action = add(text, [this, on, request] {
            if (listener_) (listener_->*request)(!on);
        });
        action->setCheckable(true);
        action->setChecked(on);
    };
    for (const std::string& name : profiles_) {
        QAction* action = add(name, [this, name] {
            if (listener_) listener_->trayProfileChosen(name);
        });
        action->setCheckable(true);
        action->setChecked(name == activeProfile_);
    }
    if (autoSwitch_) addTick(texts_.autoSwitch, *autoSwitch_, &TrayListener::trayAutoSwitchChosen);
    if (!profiles_.empty() || autoSwitch_) menu_->addSeparator();
    if (startWithDesktop_) {
        addTick(texts_.startWithDesktop, *startWithDesktop_, &TrayListener::trayStartWithDesktopChosen);
        menu_->addSeparator();
    }
    add(texts_.exit, [this] {
        if (listener_) listener_->trayExitChosen();
    });
#ifdef TARVIK_HAVE_QTDBUS
    if (item_) item_->menuChanged();
#endif
}

void QtTray::balloon(const std::string& title, const std::string& text, int timeoutMs) {
    if (item_) {
        notifier_.notify(title, text, timeoutMs);
        return;
    }
    if (!icon_item_) return;
    icon_item_->showMessage(QString::fromStdString(title), QString::fromStdString(text), QSystemTrayIcon::Information,
                            readableTimeout(timeoutMs));
}

void QtTray::remove() {
    item_.reset();
    if (icon_item_) icon_item_->hide();
    icon_item_.reset();
}

}  // namespace tarvik::platform
