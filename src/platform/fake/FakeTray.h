// A tray that records balloons and lets tests click the icon and choose the menu items.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Tray.h"

namespace tarvik::platform {

class FakeTray : public Tray {
public:
    struct Balloon {
        std::string title, text;
        int timeoutMs = 0;
        bool operator==(const Balloon&) const = default;
    };
    bool available() const override { return hasTray; }
    void show(const std::string& shownTip, TrayListener& l) override {
        if (onShow) onShow();
        tip = shownTip;
        listener = &l;
        shown = true;
    }
    void setMenuTexts(const TrayMenuTexts& texts) override { menuTexts = texts; }
    void balloon(const std::string& title, const std::string& text, int timeoutMs) override {
        balloons.push_back({title, text, timeoutMs});
    }
    void remove() override { shown = false; }
    void setProfiles(const std::vector<std::string>& names, const std::string& active) override {
        profiles = names;
        activeProfile = active;
    }
    void setStartWithDesktop(std::optional<bool> on) override { startWithDesktop = on; }
    void setAutoSwitch(std::optional<bool> on) override { autoSwitch = on; }
    void chooseProfile(const std::string& name) {
        if (listener) listener->trayProfileChosen(name);
    }

    void click() {
        if (listener) listener->trayClicked();
    }
    void chooseShow() {
        if (listener) listener->trayShowChosen();
    }
    void chooseExit() {
        if (listener) listener->trayExitChosen();
    }
    // The check item chosen: it asks for the state it does not show now.
    void chooseStartWithDesktop() {
        if (listener) listener->trayStartWithDesktopChosen(!startWithDesktop.value_or(false));
    }
    void chooseAutoSwitch() {
        if (listener) listener->trayAutoSwitchChosen(!autoSwitch.value_or(false));
    }

    bool hasTray = true;
    bool shown = false;
    std::string tip;
    TrayMenuTexts menuTexts;
    std::vector<Balloon> balloons;
    std::vector<std::string> profiles;
    std::string activeProfile;
    std::optional<bool> startWithDesktop;
    std::optional<bool> autoSwitch;
    TrayListener* listener = nullptr;
    std::function<void()> onShow;  // called first, so a test can log the order of calls
};

}  // namespace tarvik::platform
