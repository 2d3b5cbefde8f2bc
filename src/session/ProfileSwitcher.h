// Switches the profile to the one the rules give for the program in front: only after the program
// stayed in front for the settle time, never sooner than the minimum interval after the last
// write, never when the mouse holds the profile already, and never over edits not yet applied.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "session/SwitchRules.h"

namespace tarvik {

// What the switcher needs of the program that owns the mouse and the files.
struct SwitchTarget {
    // True while a mouse is connected: without one there is nothing to switch.
    std::function<bool()> connected;
    std::function<bool(const std::string& profile)> exists;
    // True when the mouse holds the profile from an apply that finished on this connection.
    std::function<bool(const std::string& profile)> holds;
    std::function<bool()> unappliedEdits;
    // Loads the profile as the profile menu does (files, window and mouse); true when the mouse
    // took every command.
    std::function<bool(const std::string& profile)> load;
    // The wall-clock day ("YYYY-MM-DD") and time ("HH:MM") the write counts go under.
    std::function<std::string()> day;
    std::function<std::string()> time;
    // One more write to the mouse: the day and the line of the switch, to keep with the rules.
    std::function<void(const std::string& day, const std::string& line)> counted;
};

// What the switcher is doing, for the dialog and the tray.
enum class SwitchState {
    Off,              // switching is off
    Idle,             // nothing to do for the program in front
    Settling,         // waiting for the program to stay in front
    NoMouse,          // no mouse is connected: asked again when one comes
    Holding,          // the mouse holds the profile of the program in front
    WaitingEdits,     // a switch waits for the window's edits to be applied or cancelled
    WaitingInterval,  // a switch waits for the minimum interval after the last write
    MissingProfile,   // the rule names a profile that does not exist: never applied
    Switched,         // the last switch went through
    Failed,           // the mouse did not take the last switch
};

// The state's name in the debug log ("settling", "waiting-edits", ...).
std::string_view switchStateName(SwitchState state);

struct SwitchStatus {
    SwitchState state = SwitchState::Off;
    std::string app;      // the program in front
    std::string profile;  // the profile it asks for
};

class ProfileSwitcher {
public:
    ProfileSwitcher(platform::Clock& clock, SwitchTarget target);

    // New rules (from the file or the dialog); the program in front is looked at again.
    void setRules(SwitchRules rules);
    const SwitchRules& rules() const { return rules_; }
    // The program now in front (empty: none, or not known); the settle time starts again.
    void frontChanged(const std::string& app);
    // Does what is due now: after a change, when the time asked for has come, and after the
    // window's edits were applied or cancelled. Returns how long to wait before asking again;
    // nullopt: only after the next change.
    std::optional<std::chrono::milliseconds> run();
    const SwitchStatus& status() const { return status_; }

private:
    using TimePoint = std::chrono::steady_clock::time_point;
    std::optional<std::chrono::milliseconds> settle(const std::string& profile);
    std::optional<std::chrono::milliseconds> switchTo(const std::string& profile);
    std::optional<std::chrono::milliseconds> waitUntil(TimePoint when);
    void set(SwitchState state, const std::string& profile);

    platform::Clock& clock_;
    SwitchTarget target_;
    SwitchRules rules_;
    SwitchStatus status_;
    std::string front_;
    TimePoint frontSince_{};
    std::optional<TimePoint> lastWrite_;
    // The program whose switch failed: not tried again until another comes to the front, so a
    // mouse that refuses is not written over and over.
    std::optional<std::string> failedFor_;
};

}  // namespace tarvik
