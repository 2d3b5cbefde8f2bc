// tarvikctl profile: the forms of the command over the profile store, and a load's apply.
#include "cli/ProfileCommand.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <vector>

#include "base/FileNames.h"
#include "base/SafeFile.h"
#include "base/TextEncoding.h"
#include "cli/ApplyReport.h"
#include "cli/AutoSwitchCommand.h"
#include "cli/Commands.h"
#include "cli/DataFolderWait.h"
#include "platform/SystemClock.h"
#include "session/ManagedFiles.h"
#include "session/Profiles.h"

namespace tarvik::cli {
namespace {

// State of one profile command, shared by every form. words holds what follows the form's name,
// store is built from paths, and mouse, out and err are references to the caller's objects. clock
// paces the wait for the data folder's lock.
struct ProfileRun {
    std::vector<std::string> words;  // after the form's name
    bool force = false;
    bool noApply = false;
    DataPaths paths;
    ProfileStore store;
    std::string_view captionSection;
    ProfileMouse& mouse;
    std::ostream& out;
    std::ostream& err;
    platform::SystemClock clock{};
};

// Refusals of the rules (a name, a document) are wrong usage; everything else failed.
int told(ProfileRun& run, const ProfileResult& result) {
    // Returns kExitOk on success. rename, remove and importProfile test the code as a condition
    // and go on only when it is zero.
    if (result.ok()) return kExitOk;
    run.err << "tarvikctl: " << result.message << '\n';
    // A bad name or a bad document is the user's input, reported as usage; a store failure such as
    // a file error is kExitFailed.
    const bool usage = result.error == ProfileError::BadName || result.error == ProfileError::BadDocument;
    return usage ? kExitUsage : kExitFailed;
}

int list(ProfileRun& run) {
    // The active profile is marked with "* "; the others are indented to line up with it.
    const std::string active = run.store.active().name;
    const auto names = run.store.list();
    // An empty store prints a hint instead of an empty list; the loop below then prints nothing.
    if (names.empty()) run.out << "no profiles yet: `tarvikctl profile save NAME` keeps the present settings\n";
    for (const auto& name : names) run.out << (name == active ? "* " : "  ") << name << '\n';
    return kExitOk;
}

int save(ProfileRun& run) {
    const std::string& name = run.words[0];
    // An existing name is handled here so that the message can suggest --force; it still fails
    // rather than being reported as usage.
    const ProfileResult result = run.store.save(name, run.force);
    if (result.error == ProfileError::Exists) {
        run.err << "tarvikctl: " << result.message << "; add --force to replace it\n";
        return kExitFailed;
    }
    if (!result.ok()) return told(run, result);
    run.out << "saved the active settings as profile \"" << name << "\"\n";
    return kExitOk;
}

// Copies the profile into the active files, then sends it unless the mouse already holds it.
int load(ProfileRun& run) {
    // words[0] is present because kForms gives load exactly one word.
    const std::string& name = run.words[0];
    // A window or another command in the middle of its save: waited for briefly, then refused
    // rather than queued behind it, so the files never change under a save the user is watching.
    std::optional<DataFolderLock> lock;
    // lock lives until load returns, so the folder stays held through the file copy and the
    // mouse's apply too.
    if (!holdDataFolder(lock, run.paths.configBin, run.clock)) {
        run.err << "tarvikctl: another Tarvik program is saving in " << utf8Of(run.store.folder().parent_path())
                << "; profile \"" << name << "\" was not loaded: try again when it is done\n";
        return kExitFailed;
    }
    // filesChanged is false when the active files already equal the profile; that only changes the
    // line printed, and sending still goes ahead.
    const ProfileLoad loaded = run.store.load(name);
    if (!loaded.result.ok()) return told(run, loaded.result);
    run.out << (loaded.filesChanged ? "loaded profile \"" + name + "\" into the active files\n"
                                    : "the active files hold profile \"" + name + "\" already\n");
    // --no-apply ends the load once the files are written, with no mouse contact.
    if (run.noApply) return kExitOk;
    // connect writes nothing to the mouse; when it finds none, noMouse prints the reason and
    // chooses the exit code.
    const std::optional<std::string> identity = run.mouse.connect();
    if (!identity) {
        run.err << "tarvikctl: profile \"" << name << "\" is in the active files but not on the mouse\n";
        return run.mouse.noMouse();
    }
    // mouseHolds checks whether this record was last remembered as applied to this mouse's
    // identity; --force skips the check and sends.
    if (!run.force && run.store.mouseHolds(loaded.record, *identity)) {
        run.out << "the mouse holds profile \"" << name << "\" already: nothing was sent (--force sends it anyway)\n";
        return kExitOk;
    }
    // Forgotten first and remembered only once every command went through: a load cut short,
    // or killed, leaves the next one sending.
    if (!run.store.forgetApplied()) run.err << unclearedMemoryLine(run.store.folder().parent_path());
    // A failed apply leaves the new files in place; notAppliedReason gives the cause and suggests
    // loading again.
    const ApplyOutcome outcome = run.mouse.apply(loaded.record);
    if (!outcome.done()) {
        run.err << "tarvikctl: profile \"" << name << "\" is in the active files, but "
                << notAppliedReason(outcome, "load it again") << '\n';
        return kExitFailed;
    }
    // The memory is written only after a complete apply, and its result is not checked.
    run.store.rememberApplied(loaded.record, *identity);
    run.out << "Profile " << name << " applied\n";
    return kExitOk;
}

int rename(ProfileRun& run) {
    // words[0] and words[1] exist because rename takes exactly two words.
    if (const int code = told(run, run.store.rename(run.words[0], run.words[1]))) return code;
    run.out << "renamed profile \"" << run.words[0] << "\" to \"" << run.words[1] << "\"\n";
    return kExitOk;
}

int remove(ProfileRun& run) {
    // Removing the active profile is refused unless --force is given; that refusal fails with a
    // hint rather than going through told.
    const ProfileResult result = run.store.remove(run.words[0], run.force);
    if (result.error == ProfileError::Active) {
        run.err << "tarvikctl: " << result.message << "; add --force to delete it anyway\n";
        return kExitFailed;
    }
    if (const int code = told(run, result)) return code;
    run.out << "deleted profile \"" << run.words[0] << "\"\n";
    return kExitOk;
}

int exportProfile(ProfileRun& run) {
    ProfileResult result;
    // On failure exportDocument returns nullopt and fills result, which told reports.
    const auto document = run.store.exportDocument(run.words[0], run.captionSection, result);
    if (!document) return told(run, result);
    // With no FILE the document goes to standard output; the comma operator writes it and then
    // returns kExitOk.
    if (run.words.size() == 1) return (run.out << *document, kExitOk);
    // A document in place of a data file or a profile's file would lose those settings.
    const std::filesystem::path target = pathFromUtf8(run.words[1]);
    // A non-empty problem means the target is refused as usage, and nothing is written.
    if (const std::string problem = exportTargetProblem(run.paths, target, "profile.json"); !problem.empty()) {
        run.err << "tarvikctl: " << problem << '\n';
        return kExitUsage;
    }
    // writeFileAtomically returns an error_code; any error leaves the command failed with that
    // error's message.
    if (const std::error_code error = writeFileAtomically(target, *document)) {
        run.err << "tarvikctl: could not write " << run.words[1] << ": " << error.message() << '\n';
        return kExitFailed;
    }
    run.out << "exported profile \"" << run.words[0] << "\" to " << run.words[1] << '\n';
    return kExitOk;
}

// A document larger than this is no export of a record (one is about 13 KB).
constexpr std::uintmax_t kMaxDocumentBytes = 1 << 20;

// The profile takes the name given, else the file's name without its extension.
int importProfile(ProfileRun& run) {
    // Without NAME the file's stem is used: importing "work.json" creates profile "work".
    const std::filesystem::path source = pathFromUtf8(run.words[0]);
    const std::string name = run.words.size() > 1 ? run.words[1] : utf8Of(source.stem());
    std::string text;
    // The read is capped at kMaxDocumentBytes (1048576); a larger file is usage, while other read
    // errors are failures.
    if (const std::error_code error = readWholeFile(source, text, kMaxDocumentBytes)) {
        if (error == std::errc::file_too_large) {
            run.err << "tarvikctl: " << utf8Of(source) << " holds more than " << kMaxDocumentBytes
                    << " bytes, far more than a document; no profile was changed\n";
            return kExitUsage;
        }
        run.err << "tarvikctl: cannot read " << utf8Of(source) << ": " << error.message() << '\n';
        return kExitFailed;
    }
    std::string unreadable;
    // textAsUtf8 returns nullopt for text it cannot convert and explains why in unreadable.
    const std::optional<std::string> document = textAsUtf8(text, &unreadable);
    if (!document) {
        run.err << "tarvikctl: " << utf8Of(source) << ": " << unreadable << "; no profile was changed\n";
        return kExitUsage;
    }
    // Exists fails with a --force hint; BadDocument is usage, prefixed with the file's name; any
    // other error goes through told.
    const ProfileResult result = run.store.importDocument(name, *document, run.captionSection, run.force);
    if (result.error == ProfileError::Exists) {
        run.err << "tarvikctl: " << result.message << "; add --force to replace it\n";
        return kExitFailed;
    }
    if (result.error == ProfileError::BadDocument) {
        run.err << "tarvikctl: " << utf8Of(source) << ": " << result.message << "; no profile was changed\n";
        return kExitUsage;
    }
    if (const int code = told(run, result)) return code;
    run.out << "imported " << utf8Of(source) << " as profile \"" << name << "\"\n";
    return kExitOk;
}

// One form of the profile command: its handler, the bounds on the words after its name, and its
// usage line. The usage line also decides which of --force and --no-apply the form accepts.
struct FormRow {
    std::string_view name;
    int (*run)(ProfileRun&);
    std::size_t minWords;
    std::size_t maxWords;
    std::string_view usage;
};

// Looked up by name in runProfile; the order only sets the search order.
constexpr std::array<FormRow, 7> kForms{{
    {"list", list, 0, 0, "profile list"},
    {"save", save, 1, 1, "profile save NAME [--force]"},
    {"load", load, 1, 1, "profile load NAME [--no-apply] [--force]"},
    {"rename", rename, 2, 2, "profile rename OLD NEW"},
    {"delete", remove, 1, 1, "profile delete NAME [--force]"},
    {"export", exportProfile, 1, 2, "profile export NAME [FILE]"},
    {"import", importProfile, 1, 2, "profile import FILE [NAME] [--force]"},
}};

}  // namespace

int runProfile(const CliOptions& options, const DataPaths& paths, std::string_view captionSection, ProfileMouse& mouse,
               std::ostream& out, std::ostream& err) {
    const auto& words = options.words;
    // "auto" is passed to runAutoSwitch with its remaining words, before any form lookup; neither
    // profile flag applies to it.
    if (!words.empty() && words[0] == "auto") {
        if (options.flag("--force") || options.flag("--no-apply")) {
            err << "tarvikctl: profile auto takes no --force or --no-apply\n";
            return kExitUsage;
        }
        return runAutoSwitch({words.begin() + 1, words.end()}, paths, out, err);
    }
    // No words leaves form at end, which reports the list of forms.
    const auto form = words.empty() ? kForms.end() : std::ranges::find(kForms, words[0], &FormRow::name);
    if (form == kForms.end()) {
        err << "tarvikctl: profile takes list, save, load, rename, delete, export, import or auto\n";
        return kExitUsage;
    }
    // Filled in the order of ProfileRun's members; clock keeps its default.
    ProfileRun run{{words.begin() + 1, words.end()},
                   options.flag("--force") != nullptr,
                   options.flag("--no-apply") != nullptr,
                   paths,
                   ProfileStore(paths),
                   captionSection,
                   mouse,
                   out,
                   err};
    // A flag fits only if the form's usage text mentions it. "profile list --force": "profile
    // list" has no "--force", so the command is refused with list's usage line.
    const bool flagsFit = (!run.force || form->usage.find("--force") != std::string_view::npos) &&
                          (!run.noApply || form->usage.find("--no-apply") != std::string_view::npos);
    // Counts are of the words after the form's name: "profile rename a" has one word where two are
    // needed, so it gets the usage line.
    if (run.words.size() < form->minWords || run.words.size() > form->maxWords || !flagsFit) {
        err << "tarvikctl: usage: tarvikctl " << form->usage << '\n';
        return kExitUsage;
    }
    return form->run(run);
}

}  // namespace tarvik::cli
