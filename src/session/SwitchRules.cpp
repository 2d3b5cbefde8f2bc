// "auto-switch.ini": the switching rules and the switcher's record, parsed, edited and saved whole.
#include "session/SwitchRules.h"

#include <algorithm>
#include <ctime>

#include "base/FileNames.h"
#include "base/ProfileFile.h"
#include "base/SafeFile.h"
#include "base/Text.h"

namespace tarvik {
namespace {

// The file has four sections: "Switching" holds the settings one value each, "Rules" maps a
// program's id to a profile, "Writes" counts switches per day, and "Switches" keeps the switcher's
// record lines in order.
constexpr std::string_view kSwitchingSection = "Switching";
constexpr std::string_view kRulesSection = "Rules";
constexpr std::string_view kWritesSection = "Writes";
constexpr std::string_view kSwitchesSection = "Switches";
// The settle time and interval a hand-edited file may ask for: up to a minute and an hour.
constexpr unsigned kMaxSettleMs = 60'000;
constexpr unsigned kMaxIntervalMs = 3'600'000;

// A key that is missing or empty, or reads as a negative number, gives `fallback`; any other value
// is capped at `most`, so a hand-edited SettleMs of 90000 becomes 60000.
unsigned boundedMs(const ProfileDocument& document, std::string_view key, unsigned fallback, unsigned most) {
    const auto text = document.find(kSwitchingSection, key);
    if (!text || text->empty()) return fallback;
    const int value = leadingInteger(*text);
    return value < 0 ? fallback : std::min(static_cast<unsigned>(value), most);
}

std::filesystem::path fileOf(const DataPaths& paths) { return paths.dir / pathFromUtf8(kSwitchRulesFile); }

// If localtime fails, the buffer stays zeroed and the result is an empty string.
std::string localNow(const char* format) {
    const std::time_t now = std::time(nullptr);
    char text[32] = {};
    // Only the interface thread asks, so localtime's one shared result is safe here.
    if (const std::tm* local = std::localtime(&now)) std::strftime(text, sizeof text, format, local);
    return text;
}

}  // namespace

// These are the day keys of the "Writes" section; countSwitch and writesOn compare them as plain
// text.
std::string localDay() { return localNow("%Y-%m-%d"); }
std::string localTimeOfDay() { return localNow("%H:%M"); }

// The checks run in order and the first one that fails is reported. The refused characters mark
// sections, comments, the key/value split or line ends in an ini-style line, so an accepted id can
// stand as a key of "Rules".
std::optional<std::string> appIdProblem(std::string_view app) {
    if (app.empty() || trim(app).size() != app.size())
        return "a program's id is not empty and has no blanks around it (as the desktop reports it, e.g. \"firefox\")";
    if (app.size() > kAppIdChars) return "a program's id has at most " + std::to_string(kAppIdChars) + " bytes";
    if (!isValidUtf8(app)) return "a program's id is UTF-8 text";
    if (app.front() == '[' || app.front() == ';' || app.front() == '#')
        return "a program's id does not start with '[', ';' or '#'";
    for (const char c : app)
        if (c == '=' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return "a program's id holds no '=' and no control characters";
    return std::nullopt;
}

// Ids match without regard to case as equalsIgnoringCase judges it, so "Firefox" and "firefox"
// name one program.
bool sameApp(std::string_view a, std::string_view b) { return equalsIgnoringCase(a, b); }

// Returns the first matching rule. The pointer points into `rules.rules` and is only good until
// that vector next changes.
const SwitchRule* ruleFor(const SwitchRules& rules, std::string_view app) {
    const auto found =
        std::ranges::find_if(rules.rules, [&](const SwitchRule& rule) { return sameApp(rule.app, app); });
    return found == rules.rules.end() ? nullptr : &*found;
}

// A program with no rule gets the fallback, which may itself be empty.
std::string profileFor(const SwitchRules& rules, std::string_view app) {
    const SwitchRule* rule = ruleFor(rules, app);
    return rule ? rule->profile : rules.fallback;
}

// Replacing a rule also takes the new spelling of the id, so setRule(rules, "FireFox", p) turns
// the "firefox" key into "FireFox".
void setRule(SwitchRules& rules, std::string_view app, std::string_view profile) {
    auto found = std::ranges::find_if(rules.rules, [&](const SwitchRule& rule) { return sameApp(rule.app, app); });
    if (found == rules.rules.end()) rules.rules.push_back({std::string(app), std::string(profile)});
    else *found = {std::string(app), std::string(profile)};
}

// Removes every rule that matches in any case and reports whether there was one.
bool removeRule(SwitchRules& rules, std::string_view app) {
    return std::erase_if(rules.rules, [&](const SwitchRule& rule) { return sameApp(rule.app, app); }) > 0;
}

// A new day entry is added only when `day` differs from the last entry's day. For example, [A:3]
// with day A becomes [A:4], and day B then gives [A:4, B:1]. Only the newest kKeptWriteDays days
// and kKeptSwitches lines are kept.
void countSwitch(SwitchRules& rules, std::string_view day, std::string line) {
    if (rules.writes.empty() || rules.writes.back().day != day) rules.writes.push_back({std::string(day), 0});
    ++rules.writes.back().writes;
    if (rules.writes.size() > kKeptWriteDays)
        rules.writes.erase(rules.writes.begin(), rules.writes.end() - kKeptWriteDays);
    rules.switches.push_back(std::move(line));
    if (rules.switches.size() > kKeptSwitches)
        rules.switches.erase(rules.switches.begin(), rules.switches.end() - kKeptSwitches);
}

// Takes the first entry for that day; a day with no entry counts 0.
int writesOn(const SwitchRules& rules, std::string_view day) {
    const auto found = std::ranges::find(rules.writes, day, &WriteCount::day);
    return found == rules.writes.end() ? 0 : found->writes;
}

// Switch lines are numbered from 1 only to give them unique keys. Parsing ignores these numbers
// and keeps the lines in file order.
std::string serializeSwitchRules(const SwitchRules& rules) {
    ProfileDocument document;
    document.setValue(kSwitchingSection, "On", rules.on ? "1" : "0");
    document.setValue(kSwitchingSection, "Fallback", rules.fallback);
    document.setValue(kSwitchingSection, "SettleMs", std::to_string(rules.settleMs));
    document.setValue(kSwitchingSection, "IntervalMs", std::to_string(rules.intervalMs));
    std::vector<ProfileDocument::Entry> entries;
    for (const auto& rule : rules.rules) entries.push_back({rule.app, rule.profile});
    document.appendSection(kRulesSection, entries);
    entries.clear();
    for (const auto& count : rules.writes) entries.push_back({count.day, std::to_string(count.writes)});
    document.appendSection(kWritesSection, entries);
    entries.clear();
    for (std::size_t i = 0; i < rules.switches.size(); ++i)
        entries.push_back({std::to_string(i + 1), rules.switches[i]});
    document.appendSection(kSwitchesSection, entries);
    return document.serialize();
}

// A rule is dropped when its id is refused or its profile is empty. Write counts that read as
// negative become 0. Days are taken as the file lists them, with no trimming or merging.
SwitchRules parseSwitchRules(std::string_view text) {
    const ProfileDocument document = ProfileDocument::parse(text);
    SwitchRules rules;
    rules.on = leadingInteger(document.value(kSwitchingSection, "On")) != 0;
    rules.fallback = document.value(kSwitchingSection, "Fallback");
    rules.settleMs = boundedMs(document, "SettleMs", kDefaultSettleMs, kMaxSettleMs);
    rules.intervalMs = boundedMs(document, "IntervalMs", kDefaultIntervalMs, kMaxIntervalMs);
    // A program named twice by a hand edit: the first line holds, as a lookup finds it.
    for (auto& entry : document.entries(kRulesSection))
        if (!appIdProblem(entry.key) && !entry.value.empty() && !ruleFor(rules, entry.key))
            rules.rules.push_back({std::move(entry.key), std::move(entry.value)});
    for (const auto& entry : document.entries(kWritesSection))
        rules.writes.push_back({entry.key, std::max(0, leadingInteger(entry.value))});
    for (auto& entry : document.entries(kSwitchesSection)) rules.switches.push_back(std::move(entry.value));
    return rules;
}

// A missing file is not a problem: the caller gets the default rules. An oversized or non-UTF-8
// file is marked damaged. Any other read error sets only `problem`, and the rules stay at their
// defaults.
SwitchRulesRead readSwitchRules(const DataPaths& paths) {
    const auto file = fileOf(paths);
    std::string bytes;
    SwitchRulesRead read;
    const std::error_code error = readWholeFile(file, bytes, kSwitchRulesMaxBytes);
    if (error == std::errc::no_such_file_or_directory) return read;
    if (error == std::errc::file_too_large) {
        read.problem = utf8Of(file) + " holds more than " + std::to_string(kSwitchRulesMaxBytes) +
                       " bytes and is no rules file: automatic switching is off until the rules are set again";
        read.damaged = true;
    } else if (error) {
        read.problem = "cannot read " + utf8Of(file) + ": " + error.message() +
                       "; automatic switching is off until it can be read";
    } else if (!isValidUtf8(bytes)) {
        read.problem = utf8Of(file) +
                       " is damaged (not UTF-8 text): automatic switching is off until the rules are "
                       "set again";
        read.damaged = true;
    } else {
        read.rules = parseSwitchRules(bytes);
    }
    return read;
}

// The data-folder lock is held across the read, the edit and the write, so two editors cannot lose
// each other's changes. A damaged file is moved aside first and its new path goes to `*kept`; the
// edit then starts from the default rules. An unreadable but undamaged file refuses the edit. An
// empty result means the save worked.
std::string editSwitchRules(const DataPaths& paths, const std::function<void(SwitchRules&)>& edit, std::string* kept) {
    const auto file = fileOf(paths);
    DataFolderLock lock(paths.configBin);
    SwitchRulesRead read = readSwitchRules(paths);
    if (!read.problem.empty() && !read.damaged) return read.problem;
    if (read.damaged) {
        std::filesystem::path aside;
        if (const std::error_code error = keepBeside(file, aside))
            return "could not keep the damaged " + utf8Of(file) + " aside: " + error.message() + "; nothing was saved";
        if (kept) *kept = utf8Of(aside);
    }
    edit(read.rules);
    if (const std::error_code error = writeFileAtomically(file, serializeSwitchRules(read.rules)))
        return "could not save " + utf8Of(file) + ": " + error.message() + "; check that the folder is writable";
    return {};
}

}  // namespace tarvik
