// The decisions of automatic switching, in the order they are checked: rule, settle time, missing
// profile, what the mouse holds, edits not yet applied, minimum interval, then the load itself.
#include "session/ProfileSwitcher.h"

#include <array>

namespace tarvik {

using std::chrono::milliseconds;

std::string_view switchStateName(SwitchState state) {
    constexpr std::array<std::string_view, 10> kNames{
        "off",      "idle",  "settling", "no-mouse", "holding", "waiting-edits", "waiting-interval", "missing-profile",
        "switched", "failed"};
    return kNames[static_cast<std::size_t>(state)];
}

ProfileSwitcher::ProfileSwitcher(platform::Clock& clock, SwitchTarget target)
    : clock_(clock), target_(std::move(target)) {}

void ProfileSwitcher::setRules(SwitchRules rules) {
    // The switcher's own count of a failed switch changes the file too: only new rules try again.
    const bool changed = rules.on != rules_.on || rules.rules != rules_.rules || rules.fallback != rules_.fallback;
    rules_ = std::move(rules);
    if (changed) failedFor_.reset();
}

void ProfileSwitcher::frontChanged(const std::string& app) {
    if (app == front_) return;
    front_ = app;
    frontSince_ = clock_.now();
    failedFor_.reset();
}

void ProfileSwitcher::set(SwitchState state, const std::string& profile) { status_ = {state, front_, profile}; }

std::optional<milliseconds> ProfileSwitcher::waitUntil(TimePoint when) {
    return std::chrono::ceil<milliseconds>(when - clock_.now());
}

std::optional<milliseconds> ProfileSwitcher::run() {
    if (!rules_.on) return set(SwitchState::Off, {}), std::nullopt;
    const std::string profile = front_.empty() ? std::string() : profileFor(rules_, front_);
    if (profile.empty()) return set(SwitchState::Idle, {}), std::nullopt;
    if (failedFor_ == front_) return set(SwitchState::Failed, profile), std::nullopt;
    return settle(profile);
}

std::optional<milliseconds> ProfileSwitcher::settle(const std::string& profile) {
    const TimePoint settled = frontSince_ + milliseconds(rules_.settleMs);
    if (clock_.now() < settled) return set(SwitchState::Settling, profile), waitUntil(settled);
    if (!target_.exists(profile)) return set(SwitchState::MissingProfile, profile), std::nullopt;
    if (!target_.connected()) return set(SwitchState::NoMouse, profile), std::nullopt;
    if (target_.holds(profile)) return set(SwitchState::Holding, profile), std::nullopt;
    // Asked again by the window once its edits are applied or cancelled.
    if (target_.unappliedEdits()) return set(SwitchState::WaitingEdits, profile), std::nullopt;
    if (lastWrite_) {
        const TimePoint allowed = *lastWrite_ + milliseconds(rules_.intervalMs);
        if (clock_.now() < allowed) return set(SwitchState::WaitingInterval, profile), waitUntil(allowed);
    }
    return switchTo(profile);
}

std::optional<milliseconds> ProfileSwitcher::switchTo(const std::string& profile) {
    // Counted before the load: a load cut short has written part of the mouse's memory too.
    lastWrite_ = clock_.now();
    const std::string day = target_.day();
    const bool applied = target_.load(profile);
    const std::string line =
        day + " " + target_.time() + "  " + front_ + " -> " + profile + (applied ? "" : " (not taken whole)");
    if (target_.counted) target_.counted(day, line);
    if (!applied) failedFor_ = front_;
    set(applied ? SwitchState::Switched : SwitchState::Failed, profile);
    return std::nullopt;
}

}  // namespace tarvik
