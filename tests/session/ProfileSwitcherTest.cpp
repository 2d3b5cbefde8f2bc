// Automatic switching on a fake watcher and a fake clock: which profiles reach the mouse, and
// when, for a script of programs coming to the front.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/fake/FakeActiveWindowWatcher.h"
#include "platform/fake/FakeClock.h"
#include "session/ProfileSwitcher.h"

namespace {

using namespace tarvik;

// One step of the script: at `atMs` the program named `app` comes to the front. The last case uses
// an empty name for "no program in front".
struct Focus {
    int atMs;
    std::string app;
};

// One call of the target's `load` callback: which profile it got, and the fake clock's time at the
// call. The defaulted `==` lets a whole expected vector be checked with one `EXPECT_EQ`.
struct Load {
    int atMs;
    std::string profile;
    bool operator==(const Load&) const = default;
};

// Lets gtest print a mismatching load readably, as in `game@1500`, in the failure message.
std::ostream& operator<<(std::ostream& out, const Load& load) { return out << load.profile << "@" << load.atMs; }

// One row of the table. The four fields from `last` on have defaults, so most rows stop after the
// expected state. Rows that need edits or refusals also spell out the fields before them.
struct Case {
    std::string name;
    std::vector<SwitchRule> rules;
    std::string fallback;
    std::vector<Focus> focus;
    std::vector<Load> loads;               // what reaches the mouse, at which time
    SwitchState last;                      // the state once the script has run out
    std::string holds = {};                // the profile the mouse holds at the start
    int editsUntilMs = -1;                 // the window holds edits until then (applied or cancelled)
    std::set<std::string> refusedBy = {};  // profiles the mouse does not take whole
};

// The profiles the fake target reports as existing. `gone` is deliberately absent, so the `gimp`
// rule points at a profile that does not exist.
const std::set<std::string> kProfiles{"game", "work", "paint"};
// Each rule pairs a program name with a profile. The rows bring `steam` and `FIREFOX` to the
// front, so they only match if the comparison ignores letter case.
const std::vector<SwitchRule> kRules{{"Steam", "game"}, {"firefox", "work"}, {"gimp", "gone"}};

// The window's loop: the watcher's changes and the switcher's own timer, in time order.
class Script {
public:
    // Turns switching on and hands the case's rules and fallback to the switcher before any focus
    // change. `holds_` starts as the profile the case says the mouse already holds.
    explicit Script(const Case& c) : case_(c), holds_(c.holds) {
        SwitchRules rules;
        rules.on = true;
        rules.rules = c.rules;
        rules.fallback = c.fallback;
        switcher_.setRules(rules);
    }

    // Replays the focus script in time order. Before each change, any timer or end of edits that
    // falls due by then runs first. After the last change, time runs on to `endMs` so late timers
    // still fire. The result lists every load attempt, taken or refused.
    std::vector<Load> run(int endMs) {
        for (const auto& focus : case_.focus) {
            advanceTo(focus.atMs);
            watcher_.bringToFront(focus.app);
            // The switcher is told what the fake watcher now reports as the front program, not the
            // raw script string.
            switcher_.frontChanged(watcher_.front());
            // The switcher is run once right after each change. The wait it returns replaces any
            // earlier due time, so only the latest request for a timer counts.
            schedule(switcher_.run());
        }
        advanceTo(endMs);
        return loads_;
    }
    const ProfileSwitcher& switcher() const { return switcher_; }
    // Counts calls of the `counted` callback. The table test expects exactly one per load attempt,
    // refused loads included.
    int counted() const { return counted_; }

private:
    // The fake clock's total converted to int; the 60000 ms the scripts run stays far below its
    // range.
    int nowMs() const { return static_cast<int>(clock_.totalMs()); }
    // Turns the switcher's relative wait into an absolute due time. For example, a wait of 1500 ms
    // asked for at 400 ms gives a due time of 1900. No wait clears the timer.
    void schedule(std::optional<std::chrono::milliseconds> wait) {
        due_ = wait ? std::optional<int>(nowMs() + static_cast<int>(wait->count())) : std::nullopt;
    }
    // Runs the timer and the end of the edits as they fall due before `atMs`.
    void advanceTo(int atMs) {
        // Takes the earliest pending event each round: the switcher's timer, or the end of the
        // edits. An event exactly at `atMs` still runs here, before the focus change at that same
        // time, because only a time beyond `atMs` stops the loop.
        for (;;) {
            std::optional<int> next = due_;
            // The end of the edits counts only while edits are still pending. It wins a tie with
            // the timer (`<=`), so a run at that moment already sees no edits.
            const bool editsEnd = edits_ && case_.editsUntilMs <= atMs && (!next || case_.editsUntilMs <= *next);
            if (editsEnd) next = case_.editsUntilMs;
            if (!next || *next > atMs) break;
            // Sleeps to the exact event time, so the switcher reads the clock at the moment the
            // event falls due.
            clock_.sleepMs(static_cast<unsigned>(*next - nowMs()));
            // Clears the flag before the run below, so the `unappliedEdits` callback answers false
            // from this moment on.
            if (editsEnd) edits_ = false;
            // Every event, timer or end of edits, runs the switcher once and takes its new wait.
            schedule(switcher_.run());
        }
        // The remaining time up to `atMs`; zero when the last event fell exactly on it.
        clock_.sleepMs(static_cast<unsigned>(atMs - nowMs()));
    }

    // A reference: the `Case` must outlive the `Script`, as it does in the test loop.
    const Case& case_;
    platform::FakeClock clock_;
    platform::FakeActiveWindowWatcher watcher_;
    std::string holds_;
    // Initialised from `case_`, which is declared above and so is set first. The default of -1
    // means the window never holds edits.
    bool edits_ = case_.editsUntilMs >= 0;
    std::vector<Load> loads_;
    int counted_ = 0;
    std::optional<int> due_;
    // Declared after `clock_` and the state its callbacks read, so all of them exist when the
    // switcher is built. Each callback reads or changes the script's own members.
    ProfileSwitcher switcher_{clock_, SwitchTarget{
                                          .connected = [] { return true; },
                                          .exists = [](const std::string& p) { return kProfiles.contains(p); },
                                          .holds = [this](const std::string& p) { return p == holds_; },
                                          .unappliedEdits = [this] { return edits_; },
                                          .load =
                                              [this](const std::string& p) {
                                                  // Every attempt is recorded with its time, whether
                                                  // or not the mouse takes the profile.
                                                  loads_.push_back({nowMs(), p});
                                                  const bool taken = !case_.refusedBy.contains(p);
                                                  // A refused profile leaves the mouse holding
                                                  // nothing, so afterwards `holds` matches no profile
                                                  // and the switcher cannot take the mouse for already
                                                  // holding it.
                                                  holds_ = taken ? p : "";
                                                  return taken;
                                              },
                                          .day = [] { return std::string("2026-12-13"); },
                                          .time = [] { return std::string("21:00"); },
                                          .counted = [this](const std::string&, const std::string&) { ++counted_; },
                                      }};
};

// Each row gets a fresh `Script`, runs for 60000 ms, and is checked on three things: the exact
// loads with their times, the switcher's final state, and one `counted` call per load.
TEST(ProfileSwitcherTest, SendsOnlyTheSwitchesTheRulesAndTheMouseCallFor) {
    // The expected times put each load 1500 ms after the last front change that stuck. For
    // example, the changes ending at 1300 give a load at 2800. In the minimum-interval row, the
    // second load comes 10000 ms after the first, at 11500 rather than 3000 + 1500.
    const std::vector<Case> cases{
        {"a program with a rule, after the settle time",
         kRules,
         "",
         {{0, "steam"}},
         {{1500, "game"}},
         SwitchState::Switched},
        {"matching ignores letter case", kRules, "", {{0, "FIREFOX"}}, {{1500, "work"}}, SwitchState::Switched},
        {"A, B, A far apart: A's, B's, A's",
         kRules,
         "",
         {{0, "steam"}, {20000, "firefox"}, {40000, "steam"}},
         {{1500, "game"}, {21500, "work"}, {41500, "game"}},
         SwitchState::Switched},
        {"changes within the settle time send nothing",
         kRules,
         "",
         {{0, "firefox"}, {400, "steam"}, {900, "firefox"}, {1300, "steam"}},
         {{2800, "game"}},
         SwitchState::Switched},
        {"back to the program whose profile the mouse holds, within the settle time",
         kRules,
         "",
         {{0, "steam"}, {500, "firefox"}, {1000, "steam"}},
         {},
         SwitchState::Holding,
         "game"},
        {"the mouse holds the profile: nothing is sent", kRules, "", {{0, "steam"}}, {}, SwitchState::Holding, "game"},
        {"no rule and no fallback: nothing", kRules, "", {{0, "xterm"}}, {}, SwitchState::Idle},
        {"no rule: the fallback", kRules, "paint", {{0, "xterm"}}, {{1500, "paint"}}, SwitchState::Switched},
        {"a rule's profile is missing: never applied, not the fallback either",
         kRules,
         "paint",
         {{0, "gimp"}},
         {},
         SwitchState::MissingProfile},
        {"a missing fallback is never applied", kRules, "gone", {{0, "xterm"}}, {}, SwitchState::MissingProfile},
        {"the minimum interval holds the second switch back",
         kRules,
         "",
         {{0, "steam"}, {3000, "firefox"}},
         {{1500, "game"}, {11500, "work"}},
         SwitchState::Switched},
        {"after the interval, the program then in front wins",
         kRules,
         "",
         {{0, "steam"}, {3000, "firefox"}, {6000, "xterm"}, {7000, "steam"}},
         {{1500, "game"}},
         SwitchState::Holding},
        {"unapplied edits: the switch waits for them",
         kRules,
         "",
         {{0, "steam"}},
         {{5000, "game"}},
         SwitchState::Switched,
         "",
         5000},
        {"unapplied edits, then the program leaves: nothing",
         kRules,
         "",
         {{0, "steam"}, {3000, "xterm"}},
         {},
         SwitchState::Idle,
         "",
         5000},
        {"a refused switch is not tried again while the program stays",
         kRules,
         "",
         {{0, "steam"}, {30000, "steam"}},
         {{1500, "game"}},
         SwitchState::Failed,
         "",
         -1,
         {"game"}},
        {"a refused switch is tried again when the program comes back",
         kRules,
         "",
         {{0, "steam"}, {20000, "firefox"}, {40000, "steam"}},
         {{1500, "game"}, {21500, "work"}, {41500, "game"}},
         SwitchState::Failed,
         "",
         -1,
         {"game"}},
        {"no program in front: nothing", kRules, "paint", {{0, ""}}, {}, SwitchState::Idle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Script script(c);
        EXPECT_EQ(script.run(60000), c.loads);
        EXPECT_EQ(script.switcher().status().state, c.last);
        // Refused loads are counted too: the refusal rows expect one and three calls.
        EXPECT_EQ(script.counted(), static_cast<int>(c.loads.size()));
    }
}

// Rules are given without setting `on`, and the test expects the `Off` state. Even a minute after
// a matching program comes to the front, no timer is asked for and nothing is loaded.
TEST(ProfileSwitcherTest, SwitchedOffItSendsNothing) {
    platform::FakeClock clock;
    int loads = 0;
    ProfileSwitcher switcher(clock, {.connected = [] { return true; },
                                     .exists = [](auto&) { return true; },
                                     .holds = [](auto&) { return false; },
                                     .unappliedEdits = [] { return false; },
                                     .load = [&](auto&) { return ++loads, true; },
                                     .day = [] { return std::string(); },
                                     .time = [] { return std::string(); },
                                     .counted = [](auto&, auto&) {}});
    SwitchRules rules;
    rules.rules = kRules;
    switcher.setRules(rules);
    switcher.frontChanged("steam");
    clock.sleepMs(60000);
    // A run long after the change still asks for no wait.
    EXPECT_EQ(switcher.run(), std::nullopt);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(switcher.status().state, SwitchState::Off);
}

}  // namespace
