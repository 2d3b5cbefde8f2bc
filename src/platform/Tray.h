// The notification-area icon: tip, info balloons and the menu: "Show Tarvik" (the way back to
// the window on every desktop), the profiles, "Start with the desktop", then "Exit".
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarvik::platform {

// What the user did with the icon; the owner decides what it means.
class TrayListener {
public:
    virtual ~TrayListener() = default;
    virtual void trayClicked() = 0;     // left button up or double click (the panel's Activate)
    virtual void trayShowChosen() = 0;  // the menu's first item, and the middle click (SecondaryActivate)
    virtual void trayExitChosen() = 0;  // the menu's last item
    virtual void trayProfileChosen(const std::string& /*name*/) {}
    virtual void trayStartWithDesktopChosen(bool /*on*/) {}
    virtual void trayAutoSwitchChosen(bool /*on*/) {}
};

// The menu's own items in the interface language.
struct TrayMenuTexts {
    std::string show = "Show Tarvik";
    std::string startWithDesktop = "Start with the desktop";
    std::string exit = "Exit";
    std::string autoSwitch = "Switch profiles automatically";
};

class Tray {
public:
    virtual ~Tray() = default;
    // False where the desktop has no notification area; then nothing shows the icon.
    virtual bool available() const = 0;
    virtual void show(const std::string& tip, TrayListener& listener) = 0;
    virtual void setMenuTexts(const TrayMenuTexts& texts) = 0;
    // The profiles listed below "Show Tarvik", `active` checked (none when empty).
    virtual void setProfiles(const std::vector<std::string>& /*names*/, const std::string& /*active*/) {}
    // "Start with the desktop" checked or not; nullopt (the start): the menu has no such item.
    virtual void setStartWithDesktop(std::optional<bool> /*on*/) {}
    // Automatic profile switching checked or not, below the profiles; nullopt: no such item.
    virtual void setAutoSwitch(std::optional<bool> /*on*/) {}
    // An information balloon on the icon, replacing the one shown.
    virtual void balloon(const std::string& title, const std::string& text, int timeoutMs) = 0;
    virtual void remove() = 0;
};

}  // namespace tarvik::platform
