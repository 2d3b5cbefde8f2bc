// "Start with the desktop": the login entry switched from the window's footer box and from the
// tray menu, both showing whether the desktop starts Tarvik now; a failed switch is told in a
// message box with what to do, and the views keep showing what really is.
#pragma once

#include <functional>
#include <memory>

#include "app/StartWithDesktopBox.h"
#include "platform/Autostart.h"
#include "platform/MessageBox.h"
#include "platform/Tray.h"
#include "ui/Language.h"

namespace tarvik {

class StartWithDesktop {
public:
    struct Services {
        platform::Autostart& autostart;
        platform::LaunchCommand command;  // what the entry starts
        platform::MessageBox& messages;
        platform::Tray* tray;  // null where the desktop has no tray
        std::function<LanguageId()> language;
    };
    // Places the box on `window` and shows the entry's state on it and in the tray menu.
    StartWithDesktop(Services services, QWidget* window, ui::SkinState& skin);
    ~StartWithDesktop();

    // Writes or removes the entry; a failure is told and nothing claims it changed.
    void set(bool on);
    // Reads the entry again (a desktop's own settings or tarvikctl may have changed it) and shows it.
    void refresh();
    // The label and the tray's item in the interface language.
    void retranslate();
    StartWithDesktopBox* box() const { return box_.get(); }

private:
    void show(bool on);

    Services s_;
    std::unique_ptr<StartWithDesktopBox> box_;
};

}  // namespace tarvik
