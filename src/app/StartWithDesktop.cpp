// The switch's state always comes from the entry itself, read back after every change.
#include "app/StartWithDesktop.h"

#include <QSignalBlocker>

#include "ui/TextCatalogue.h"
#include "ui/qt/QtConvert.h"

namespace tarvik {

StartWithDesktop::StartWithDesktop(Services services, QWidget* window, ui::SkinState& skin)
    : s_(std::move(services)), box_(std::make_unique<StartWithDesktopBox>(window, skin, s_.language)) {
    // `clicked` comes from the user alone (pointer, Space, a screen reader), never from show().
    QObject::connect(box_.get(), &QCheckBox::clicked, box_.get(), [this](bool checked) { set(checked); });
    box_->show();
    refresh();
}

StartWithDesktop::~StartWithDesktop() = default;

void StartWithDesktop::set(bool on) {
    const std::string failure = on ? s_.autostart.enable(s_.command) : s_.autostart.disable();
    refresh();
    if (failure.empty()) return;
    const QString text = ui::toQString(dialogText(DialogText::StartWithDesktopFailed, s_.language()));
    s_.messages.show(text.arg(QString::fromStdString(failure)).toStdString(), {});
}

void StartWithDesktop::refresh() { show(s_.autostart.enabled()); }

void StartWithDesktop::retranslate() {
    box_->retranslate();
    refresh();
}

void StartWithDesktop::show(bool on) {
    {
        const QSignalBlocker quiet(box_.get());
        box_->setChecked(on);
    }
    box_->update();
    if (s_.tray) s_.tray->setStartWithDesktop(on);
}

}  // namespace tarvik
