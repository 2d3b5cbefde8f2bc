// The running window's automatic profile switching: the desktop's watcher of the program in front
// feeds the switcher, whose switches take the profile menu's load path; the rules follow
// "auto-switch.ini" as tarvikctl or the tray change it.
#pragma once

#include <QFileSystemWatcher>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/WindowProfiles.h"
#include "platform/ActiveWindowWatcher.h"
#include "platform/Clock.h"
#include "platform/qt/WaitableNotifier.h"
#include "session/ProfileSwitcher.h"

namespace tarvik {

struct AutoSwitchHooks {
    std::function<bool()> connected;
    std::function<bool()> unappliedEdits;
    std::function<LanguageId()> language;
    // A notice as the profile loads show them, and a line of the debug log.
    std::function<void(const std::string& text)> notice;
    std::function<void(const std::string& line)> debugLog;
    // Switching on or off, for the tray's tick; nullopt while the desktop cannot tell the
    // program in front, where the tray offers no such item.
    std::function<void(std::optional<bool> on)> publish;
};

class AutoSwitching {
public:
    AutoSwitching(platform::ActiveWindowWatcher& watcher, platform::Clock& clock, WindowProfiles& profiles,
                  DataPaths paths, AutoSwitchHooks hooks);
    ~AutoSwitching();

    // Looks again at what is due: after the window's edits were applied or cancelled, or a mouse came.
    void run();
    // The desktop said something: the program in front is asked for again. The watcher's
    // descriptor calls it; a watcher without one (a fake) is followed by calling it.
    void frontChanged();
    // Switching on or off, kept in the rules file (the tray's item).
    void setOn(bool on);
    const ProfileSwitcher& switcher() const { return switcher_; }
    // Why the program in front cannot be followed here; empty when it can.
    std::string unavailableReason() const { return watcher_.unavailableReason(); }

private:
    void readRules();
    void publish();
    void tell();

    platform::ActiveWindowWatcher& watcher_;
    WindowProfiles& profiles_;
    DataPaths paths_;
    AutoSwitchHooks hooks_;
    ProfileSwitcher switcher_;
    std::unique_ptr<platform::WaitableNotifier> desktop_;
    QFileSystemWatcher folder_;
    QTimer due_;
    SwitchStatus told_;  // the last state told to the user, so each is told once
};

}  // namespace tarvik
