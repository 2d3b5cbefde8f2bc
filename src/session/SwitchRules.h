// The rules of automatic profile switching ("when APP is in front, use profile NAME", a fallback,
// on or off, the settle time and minimum interval) and the switcher's record of its writes, kept
// together in "auto-switch.ini" in the data folder.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/DataLocation.h"

namespace tarvik {

constexpr std::string_view kSwitchRulesFile = "auto-switch.ini";
// A rules file is a few lines per program; one larger than this is no file of ours.
constexpr std::size_t kSwitchRulesMaxBytes = 256 * 1024;
constexpr std::size_t kAppIdChars = 255;
constexpr unsigned kDefaultSettleMs = 1500;
constexpr unsigned kDefaultIntervalMs = 10000;
// Days of write counts and switches the file keeps.
constexpr std::size_t kKeptWriteDays = 31;
constexpr std::size_t kKeptSwitches = 10;

struct SwitchRule {
    std::string app;      // a Wayland app id or an X11 WM_CLASS class, as the user picked it
    std::string profile;  // in NFC, as the profiles keep names
    bool operator==(const SwitchRule&) const = default;
};

struct WriteCount {
    std::string day;  // "YYYY-MM-DD"
    int writes = 0;
    bool operator==(const WriteCount&) const = default;
};

struct SwitchRules {
    bool on = false;
    std::vector<SwitchRule> rules;  // in the order they were added
    std::string fallback;           // empty: other programs change nothing
    unsigned settleMs = kDefaultSettleMs;
    unsigned intervalMs = kDefaultIntervalMs;
    std::vector<WriteCount> writes;     // oldest first
    std::vector<std::string> switches;  // the last switches as lines for the user, oldest first
};

// The local day ("YYYY-MM-DD") and time of day ("HH:MM") now, as the writes are counted and the
// switches listed.
std::string localDay();
std::string localTimeOfDay();

// Why `app` cannot be a rule's program, as a user can act on it; nullopt when it can.
std::optional<std::string> appIdProblem(std::string_view app);
// True when the two ids name the same program: equal without regard to ASCII letter case.
bool sameApp(std::string_view a, std::string_view b);

// The rule for `app`, else nullptr.
const SwitchRule* ruleFor(const SwitchRules& rules, std::string_view app);
// The profile to use while `app` is in front: its rule's, else the fallback; empty for none.
std::string profileFor(const SwitchRules& rules, std::string_view app);

// Adds the rule, or changes the profile of the program's rule.
void setRule(SwitchRules& rules, std::string_view app, std::string_view profile);
// False when no rule names the program.
bool removeRule(SwitchRules& rules, std::string_view app);
// One more write to the mouse on `day`, and the switch as a line; the oldest go beyond the limits.
void countSwitch(SwitchRules& rules, std::string_view day, std::string line);
// The writes of `day` (0 when none were counted).
int writesOn(const SwitchRules& rules, std::string_view day);

std::string serializeSwitchRules(const SwitchRules& rules);
SwitchRules parseSwitchRules(std::string_view text);

// Reading the file. A missing file is no rules, switching off. A file that is larger than any of
// ours, or not UTF-8 text, is damaged: `problem` says so, the rules read as none (switching off)
// and the file stays as it is until a save keeps it aside.
struct SwitchRulesRead {
    SwitchRules rules;
    std::string problem;  // empty when the file was read (or is missing)
    bool damaged = false;
};
SwitchRulesRead readSwitchRules(const DataPaths& paths);

// Reads, edits and saves the file under the data-folder lock, replacing it whole. A damaged file
// is first kept beside it ("auto-switch.ini.bad"), and `kept` (when given) says where. Returns
// what failed as a user can act on it, empty when it was saved.
std::string editSwitchRules(const DataPaths& paths, const std::function<void(SwitchRules&)>& edit,
                            std::string* kept = nullptr);

}  // namespace tarvik
