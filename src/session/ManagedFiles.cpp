// Tells whether a path leads to a file of the data folder: by where its links lead, and by the
// identity of the files and folders on the way, which no spelling of a path changes.
#include "session/ManagedFiles.h"

#include <array>
#include <string_view>

#include "base/FileIdentity.h"
#include "base/FileNames.h"
#include "session/Profiles.h"
#include "session/SwitchRules.h"

namespace tarvik {
namespace fs = std::filesystem;
namespace {

// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMostLinks = 40;

// Where `target` leads: its own symbolic links followed even when the last one leads to nothing
// yet (a write through it would make that file), and the folders on the way resolved.
fs::path whereLeads(fs::path target) {
    std::error_code ec;
    for (int hop = 0; hop < kMostLinks && fs::is_symlink(fs::symlink_status(target, ec)); ++hop) {
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    const fs::path absolute = fs::absolute(target, ec);
    const fs::path resolved = fs::weakly_canonical(ec ? target : absolute, ec);
    return ec ? target : resolved;
}

}  // namespace

std::optional<fs::path> managedFileAt(const DataPaths& paths, const fs::path& target) {
    const auto folder = fileIdentityOf(paths.dir);
    if (!folder) return std::nullopt;  // no data folder, nothing in it to keep
    const std::array<fs::path, 6> kept{paths.configBin,
                                       paths.strIni,
                                       paths.recordIni,
                                       paths.dir / pathFromUtf8(kActiveProfileFile),
                                       paths.dir / pathFromUtf8(kSwitchRulesFile),
                                       paths.dir / pathFromUtf8(kProfilesFolder)};
    const fs::path resolved = whereLeads(target);
    // A file that is one of them under any name, a hard link among them.
    if (const auto file = fileIdentityOf(resolved))
        for (const fs::path& name : kept)
            if (fileIdentityOf(name) == file) return name;
    // A name one of them has, or a place inside "profiles", written or not yet: the target or a
    // folder it lies in sits in the data folder under such a name, or is "profiles" itself
    // (wherever a link of the user's has put it).
    const auto profiles = fileIdentityOf(kept.back());
    for (fs::path at = resolved; at.has_relative_path(); at = at.parent_path()) {
        if (profiles && fileIdentityOf(at) == profiles) return at == resolved ? kept.back() : resolved;
        if (fileIdentityOf(at.parent_path()) != folder) continue;
        for (const fs::path& name : kept)
            if (at.filename() == name.filename()) return at == resolved ? name : resolved;
    }
    return std::nullopt;
}

std::string exportTargetProblem(const DataPaths& paths, const fs::path& target, std::string_view example) {
    const auto kept = managedFileAt(paths, target);
    if (!kept) return {};
    return utf8Of(target) + " leads to " + utf8Of(*kept) +
           ", where Tarvik keeps settings; nothing was written: export to another file, e.g. " + std::string(example);
}

}  // namespace tarvik
