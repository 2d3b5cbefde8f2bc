// tarvikctl profile auto: list, add, remove, fallback, on and off over "auto-switch.ini".
#include "cli/AutoSwitchCommand.h"

#include <algorithm>
#include <array>
#include <ostream>

#include "cli/Commands.h"
#include "session/Profiles.h"
#include "session/SwitchRules.h"

namespace tarvik::cli {
namespace {

// The state of one run of a form. `words` holds only the words after the form's name. `out` and
// `err` are references to the caller's streams, so a run must not outlive the call to
// runAutoSwitch.
struct AutoRun {
    std::vector<std::string> words;  // after the form's name
    DataPaths paths;
    std::ostream& out;
    std::ostream& err;
};

// Whole seconds plus one decimal, truncated rather than rounded: 1500 gives "1.5 s", 10000 gives
// "10 s", 1250 gives "1.2 s" and 1050 gives "1.0 s".
std::string seconds(unsigned ms) {
    std::string text = std::to_string(ms / 1000);
    if (ms % 1000) text += "." + std::to_string(ms % 1000 / 100);
    return text + " s";
}

// Saves the edit; the error as the user can act on it, and where a damaged file was kept.
int saved(AutoRun& run, const std::function<void(SwitchRules&)>& edit) {
    std::string kept;
    const std::string error = editSwitchRules(run.paths, edit, &kept);
    // A kept damaged file is told whether or not the edit then saved, so the user learns where the
    // old rules went.
    if (!kept.empty()) run.err << "tarvikctl: the damaged rules file was kept as " << kept << '\n';
    // Callers write `if (const int code = saved(...)) return code;`, so only kExitOk lets them go
    // on to their success line.
    if (error.empty()) return kExitOk;
    run.err << "tarvikctl: " << error << '\n';
    return kExitFailed;
}

// The profile name as the profiles keep it, or the exit code of why it cannot be one of them.
int knownProfile(AutoRun& run, const std::string& given, std::string& name) {
    // A name the rules refuse is a usage error (kExitUsage). A well-formed name with no such
    // profile is kExitFailed.
    if (const auto problem = profileNameProblem(given)) {
        run.err << "tarvikctl: " << *problem << '\n';
        return kExitUsage;
    }
    // `name` is set before the existence check, so the message below shows the name in the form
    // the store uses for it.
    name = profileNameOf(given);
    if (ProfileStore(run.paths).exists(name)) return kExitOk;
    run.err << "tarvikctl: there is no profile \"" << name << "\" (`tarvikctl profile list` lists them)\n";
    return kExitFailed;
}

void listRules(AutoRun& run, const SwitchRules& rules) {
    const ProfileStore store(run.paths);
    // A rule or fallback whose profile is gone stays in the file; it is only marked here.
    const auto missing = [&](const std::string& name) {
        return store.exists(name) ? "" : "  (no such profile: never applied)";
    };
    run.out << "automatic switching: " << (rules.on ? "on" : "off") << " (after " << seconds(rules.settleMs)
            << " in front, at most one switch every " << seconds(rules.intervalMs) << ")\n";
    run.out << "other programs: "
            << (rules.fallback.empty() ? "no change" : "profile " + rules.fallback + missing(rules.fallback)) << '\n';
    if (rules.rules.empty()) run.out << "no rules yet: `tarvikctl profile auto add APP NAME` adds one\n";
    for (const auto& rule : rules.rules)
        run.out << "  " << rule.app << " -> " << rule.profile << missing(rule.profile) << '\n';
    // Counts the writes automatic switching made on the local day.
    run.out << "writes to the mouse today: " << writesOn(rules, localDay()) << '\n';
    if (!rules.switches.empty()) run.out << "last switches:\n";
    for (const auto& line : rules.switches) run.out << "  " << line << '\n';
}

int list(AutoRun& run) {
    // A damaged or unreadable rules file prints nothing on `out`: only the problem, with
    // kExitFailed.
    const SwitchRulesRead read = readSwitchRules(run.paths);
    if (!read.problem.empty()) {
        run.err << "tarvikctl: " << read.problem << '\n';
        return kExitFailed;
    }
    listRules(run, read.rules);
    return kExitOk;
}

int add(AutoRun& run) {
    const std::string& app = run.words[0];
    // The app id is checked before the profile, so a bad id exits with kExitUsage even when the
    // profile is also missing.
    if (const auto problem = appIdProblem(app)) {
        run.err << "tarvikctl: " << *problem << '\n';
        return kExitUsage;
    }
    std::string name;
    if (const int code = knownProfile(run, run.words[1], name)) return code;
    // The rule is written only after both checks pass, and the success line is printed only once
    // the save succeeded.
    if (const int code = saved(run, [&](SwitchRules& rules) { setRule(rules, app, name); })) return code;
    run.out << "when " << app << " is in front, profile \"" << name << "\" is used\n";
    return kExitOk;
}

int remove(AutoRun& run) {
    const std::string& app = run.words[0];
    bool found = false;
    // `found` is set inside the edit, so the missing-rule message comes only after a save that
    // succeeded. A failed save reports its own error instead.
    if (const int code = saved(run, [&](SwitchRules& rules) { found = removeRule(rules, app); })) return code;
    if (!found) {
        run.err << "tarvikctl: there is no rule for " << app << " (`tarvikctl profile auto list` lists them)\n";
        return kExitFailed;
    }
    run.out << "removed the rule for " << app << '\n';
    return kExitOk;
}

int fallback(AutoRun& run) {
    std::string name;
    // Only the exact word "none" skips the lookup and leaves `name` empty, which clears the
    // fallback. Any other word must name an existing profile.
    if (run.words[0] != "none")
        if (const int code = knownProfile(run, run.words[0], name)) return code;
    if (const int code = saved(run, [&](SwitchRules& rules) { rules.fallback = name; })) return code;
    run.out << (name.empty() ? "other programs change no profile\n" : "other programs use profile \"" + name + "\"\n");
    return kExitOk;
}

int switchOn(AutoRun& run, bool on) {
    // Only the `on` flag changes; the rules and the fallback stay as they are.
    if (const int code = saved(run, [&](SwitchRules& rules) { rules.on = on; })) return code;
    run.out << (on ? "automatic switching is on: the running tarvik follows the program in front\n"
                   : "automatic switching is off\n");
    return kExitOk;
}

// One form of "profile auto". `words` is the exact number of words that must follow the form's
// name, and `usage` is printed when the count differs.
struct FormRow {
    std::string_view name;
    int (*run)(AutoRun&);
    std::size_t words;
    std::string_view usage;
};

// The six forms, searched in this order by exact, case-sensitive name. "on" and "off" use
// captureless lambdas, which convert to the function pointer that `run` holds.
constexpr std::array<FormRow, 6> kForms{{
    {"list", list, 0, "profile auto list"},
    {"add", add, 2, "profile auto add APP NAME"},
    {"remove", remove, 1, "profile auto remove APP"},
    {"fallback", fallback, 1, "profile auto fallback NAME|none"},
    {"on", [](AutoRun& run) { return switchOn(run, true); }, 0, "profile auto on"},
    {"off", [](AutoRun& run) { return switchOn(run, false); }, 0, "profile auto off"},
}};

}  // namespace

int runAutoSwitch(const std::vector<std::string>& words, const DataPaths& paths, std::ostream& out, std::ostream& err) {
    // With no words, `form` is end(), so an empty command gets the same message as an unknown
    // form.
    const auto form = words.empty() ? kForms.end() : std::ranges::find(kForms, words[0], &FormRow::name);
    if (form == kForms.end()) {
        err << "tarvikctl: profile auto takes list, add, remove, fallback, on or off\n";
        return kExitUsage;
    }
    AutoRun run{{words.begin() + 1, words.end()}, paths, out, err};
    // The count is exact: "add firefox" has 1 word where 2 are needed and prints "usage: tarvikctl
    // profile auto add APP NAME". This check is what lets each form index `words` without bounds
    // checks.
    if (run.words.size() != form->words) {
        err << "tarvikctl: usage: tarvikctl " << form->usage << '\n';
        return kExitUsage;
    }
    return form->run(run);
}

}  // namespace tarvik::cli
