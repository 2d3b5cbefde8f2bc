// QSystemTrayIcon-backed tray: left click and double click show the window, the context menu
// holds the profiles (the active one checked) and "Exit".
#include "platform/qt/QtTray.h"

#include "platform/DesktopNotifier.h"

namespace tarvik::platform {

QtTray::QtTray(QIcon icon) : icon_(std::move(icon)), menu_(std::make_unique<QMenu>()) {
    exitAction_ = menu_->addAction(QStringLiteral("Exit"));
}

QtTray::~QtTray() = default;

bool QtTray::available() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void QtTray::show(const std::string& tip, TrayListener& listener) {
    listener_ = &listener;
    icon_item_ = std::make_unique<QSystemTrayIcon>(icon_);
    icon_item_->setToolTip(QString::fromStdString(tip));
    icon_item_->setContextMenu(menu_.get());
    QObject::connect(icon_item_.get(), &QSystemTrayIcon::activated, icon_item_.get(),
                     [&listener](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                             listener.trayClicked();
                     });
    rebuildMenu();
    icon_item_->show();
}

void QtTray::setMenuText(const std::string& exitText) { exitAction_->setText(QString::fromStdString(exitText)); }

void QtTray::setProfiles(const std::vector<std::string>& names, const std::string& active) {
    profiles_ = names;
    activeProfile_ = active;
    rebuildMenu();
}

// The menu made anew: its actions belong to it and go with clear().
void QtTray::rebuildMenu() {
    const QString exitText = exitAction_->text();
    menu_->clear();
    for (const std::string& name : profiles_) {
        QAction* action = menu_->addAction(QString::fromStdString(name));
        action->setCheckable(true);
        action->setChecked(name == activeProfile_);
        // Queued: the load rebuilds this menu, which must not delete the action mid-signal.
        QObject::connect(
            action, &QAction::triggered, menu_.get(),
            [this, name] {
                if (listener_) listener_->trayProfileChosen(name);
            },
            Qt::QueuedConnection);
    }
    if (!profiles_.empty()) menu_->addSeparator();
    exitAction_ = menu_->addAction(exitText);
    QObject::connect(exitAction_, &QAction::triggered, menu_.get(), [this] {
        if (listener_) listener_->trayExitChosen();
    });
}

void QtTray::balloon(const std::string& title, const std::string& text, int timeoutMs) {
    if (!icon_item_) return;
    icon_item_->showMessage(QString::fromStdString(title), QString::fromStdString(text), QSystemTrayIcon::Information,
                            readableTimeout(timeoutMs));
}

void QtTray::remove() {
    if (icon_item_) icon_item_->hide();
    icon_item_.reset();
}

}  // namespace tarvik::platform
