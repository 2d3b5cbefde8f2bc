// Automatic switching in the window: the desktop's changes, the switcher's timer and the rules file.
#include "app/AutoSwitching.h"

#include "base/FileNames.h"
#include "ui/TextCatalogue.h"

namespace tarvik {

// The switcher's callbacks use hooks_, profiles_ and paths_, which are declared before switcher_
// and so are built first.
AutoSwitching::AutoSwitching(platform::ActiveWindowWatcher& watcher, platform::Clock& clock, WindowProfiles& profiles,
                             DataPaths paths, AutoSwitchHooks hooks)
    : watcher_(watcher),
      profiles_(profiles),
      paths_(std::move(paths)),
      hooks_(std::move(hooks)),
      switcher_(clock, SwitchTarget{
                           .connected = [this] { return hooks_.connected(); },
                           .exists = [this](const std::string& name) { return profiles_.store().exists(name); },
                           .holds =
                               [this](const std::string& name) {
                                   // A missing record for the profile, or no mouse, makes this
                                   // false.
                                   const auto record = profiles_.store().recordIn(name);
                                   const auto mouse = profiles_.mouse();
                                   return record && mouse && profiles_.store().mouseHolds(*record, *mouse);
                               },
                           .unappliedEdits = [this] { return hooks_.unappliedEdits(); },
                           .load = [this](const std::string& name) { return profiles_.loadUnasked(name); },
                           .day = [] { return localDay(); },
                           .time = [] { return localTimeOfDay(); },
                           .counted =
                               [this](const std::string& day, const std::string& line) {
                                   // An empty error means the count was saved; a failure is only
                                   // logged.
                                   const std::string error = editSwitchRules(
                                       paths_, [&](SwitchRules& rules) { countSwitch(rules, day, line); });
                                   if (!error.empty()) hooks_.debugLog("auto switch: " + error);
                               },
                       }) {
    // Single-shot: each run() arms it again or stops it.
    due_.setSingleShot(true);
    QObject::connect(&due_, &QTimer::timeout, &folder_, [this] { run(); });
    // The folder is watched, not the file: every save renames a new file over the old one.
    folder_.addPath(QString::fromStdString(utf8Of(paths_.dir)));
    QObject::connect(&folder_, &QFileSystemWatcher::directoryChanged, &due_, [this] { readRules(); });
    // Only a watcher with a descriptor is followed on its own. Otherwise frontChanged has to be
    // called from outside.
    if (const platform::Waitable source = watcher_.waitable(); source != platform::kNoWaitable)
        desktop_ = std::make_unique<platform::WaitableNotifier>(source, [this] { frontChanged(); });
    if (const std::string reason = watcher_.unavailableReason(); !reason.empty())
        hooks_.debugLog("auto switch: not available: " + reason);
    // The rules are read before the front program is given, and run() arms the timer for whatever
    // is due at start.
    readRules();
    switcher_.frontChanged(watcher_.front());
    run();
}

AutoSwitching::~AutoSwitching() = default;

void AutoSwitching::readRules() {
    const SwitchRulesRead read = readSwitchRules(paths_);
    if (!read.problem.empty()) hooks_.debugLog("auto switch: " + read.problem);
    // Taken before setRules, so run() happens only when switching was turned on or off.
    const bool wasOn = switcher_.rules().on;
    switcher_.setRules(read.rules);
    publish();
    if (read.rules.on != wasOn) run();
}

void AutoSwitching::publish() {
    if (!hooks_.publish) return;
    // Switching is shown as following only when the watcher gives no reason it cannot.
    const bool followed = watcher_.unavailableReason().empty();
    hooks_.publish(followed ? std::optional<bool>(switcher_.rules().on) : std::nullopt);
}

void AutoSwitching::frontChanged() {
    const std::string app = watcher_.front();
    publish();  // a window manager that started after the program makes it available
    // The same program with a wait already pending needs nothing new. With no timer running, the
    // switcher is asked again.
    if (app == switcher_.status().app && due_.isActive()) return;
    hooks_.debugLog("auto switch: in front: " + (app.empty() ? std::string("(none)") : app));
    switcher_.frontChanged(app);
    run();
}

void AutoSwitching::run() {
    const auto wait = switcher_.run();
    // A wait of 0 or less becomes 1, so the timer still fires on the next pass of the event loop.
    // No wait stops it.
    if (wait) due_.start(static_cast<int>(std::max<long long>(wait->count(), 1)));
    else due_.stop();
    tell();
}

void AutoSwitching::setOn(bool on) {
    // The file is written and then read back, so the state shown is what the file holds. The
    // folder watcher may read it again.
    const std::string error = editSwitchRules(paths_, [on](SwitchRules& rules) { rules.on = on; });
    if (!error.empty()) hooks_.notice(error);
    readRules();
}

// A switch that waits for the user, or cannot happen, is told once; the switches themselves are
// told by the load as a load from the menu is.
void AutoSwitching::tell() {
    const SwitchStatus& now = switcher_.status();
    // A status equal to the last one told, in state, app and profile, is not repeated.
    if (now.state == told_.state && now.app == told_.app && now.profile == told_.profile) return;
    told_ = now;
    hooks_.debugLog("auto switch: " + std::string(switchStateName(now.state)) + " " + now.app + " -> " + now.profile);
    const auto say = [&](DialogText row) {
        // The text's %1 takes the program and %2 the profile.
        QString line = QString::fromUtf8(std::string(dialogText(row, hooks_.language())).c_str());
        hooks_.notice(line.arg(QString::fromStdString(now.app), QString::fromStdString(now.profile)).toStdString());
    };
    // Only these two states produce a notice; every other change is only logged.
    if (now.state == SwitchState::WaitingEdits) say(DialogText::AutoSwitchWaitsForEdits);
    if (now.state == SwitchState::MissingProfile) say(DialogText::AutoSwitchMissingProfile);
}

}  // namespace tarvik
