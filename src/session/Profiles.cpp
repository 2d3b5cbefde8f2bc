// Named profiles on disk: names, the profile folders, copies between them and the active set,
// and the small file that remembers the active profile and the mouse's last apply.
#include "session/Profiles.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "base/FileNames.h"
#include "base/Normalization.h"
#include "base/ProfileFile.h"
#include "base/SafeFile.h"
#include "session/RecordDocument.h"
#include "settings/ConfigFile.h"

namespace tarvik {
namespace fs = std::filesystem;
namespace {

// "str.ini"'s section of the interface (language, skin, text color): the user's, not the mouse's,
// so it stays as it is when a profile is loaded and is not kept in one.
constexpr std::string_view kInterfaceSection = "Skins";
constexpr std::string_view kLeftoverPrefix = ".tmp-";

// The next code point of valid UTF-8 at `at`, advancing it; nullopt for an invalid sequence.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size()) return std::nullopt;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        point = (point << 6) | (byte(at + i) & 0x3F);
    }
    constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
    at += length;
    return point;
}

bool printable(char32_t point) { return point >= 0x20 && point != 0x7F && !(point >= 0x80 && point <= 0x9F); }

ProfileResult failed(ProfileError error, std::string message) { return {error, std::move(message)}; }

ProfileResult ioFailure(const std::string& what, const fs::path& file, std::error_code error) {
    return failed(ProfileError::Io, "could not " + what + " " + utf8Of(file) + ": " + error.message() +
                                        "; check that the folder is writable");
}

// An active data file's bytes, up to `limit`; a missing file reads as empty, as the programs
// read it.
std::error_code readOptional(const fs::path& file, std::string& bytes, std::uintmax_t limit) {
    bytes.clear();
    const std::error_code error = readWholeFile(file, bytes, limit);
    return error == std::errc::no_such_file_or_directory ? std::error_code() : error;
}

// "str.ini" as a profile keeps it: every caption section, without the interface's.
std::string captionsOf(std::string_view strIni) {
    ProfileDocument document = ProfileDocument::parse(strIni);
    document.removeSection(kInterfaceSection);
    return document.serialize();
}

// The profile's captions with the interface section of the active "str.ini" after them. A
// profile's own interface section (written by hand, or by another program) is dropped: a
// profile never changes the user's language or skin.
std::string withInterfaceOf(std::string_view profileStr, std::string_view activeStr) {
    ProfileDocument document = ProfileDocument::parse(profileStr);
    document.removeSection(kInterfaceSection);
    const ProfileDocument active = ProfileDocument::parse(activeStr);
    if (active.hasSection(kInterfaceSection))
        document.appendSection(kInterfaceSection, active.entries(kInterfaceSection));
    return document.serialize();
}

using ProfileFiles = ProfileStore::Files;

constexpr std::array<std::string_view, 3> kFileNames{"config.bin", "str.ini", "record.ini"};
// The most each file of a profile holds: a record is one size; 256 MiB of ini text is millions of macros, far beyond
// any the programs write, and small enough to hold in memory: a link to an endless file of /proc stops there.
constexpr std::uintmax_t kLargestIni = std::uintmax_t{256} << 20;
constexpr std::array<std::uintmax_t, 3> kFileLimits{kConfigFileSize, kLargestIni, kLargestIni};

std::array<std::string*, 3> fieldsOf(ProfileFiles& files) { return {&files.config, &files.strIni, &files.recordIni}; }

std::optional<ConfigRecord> recordOf(std::string_view config) {
    if (config.size() != kConfigFileSize) return std::nullopt;
    RecordBytes bytes{};
    std::copy(config.begin() + 1, config.end(), bytes.begin());
    return fromBytes(bytes);
}

ProfileResult damaged(std::string_view name, const std::string& what) {
    return failed(ProfileError::Damaged, "profile \"" + std::string(name) + "\" is damaged: " + what +
                                             "; nothing was changed: save the settings over it, or delete it");
}

}  // namespace

std::string profileNameOf(std::string_view name) { return nfcOf(name).value_or(std::string(name)); }

std::optional<std::string> profileNameProblem(std::string_view given) {
    if (given.empty()) return "a profile needs a name";
    // The length and the rules count in the form the name is kept in.
    const std::string composed = profileNameOf(given);
    const std::string_view name = composed;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < name.size(); ++characters) {
        const auto point = nextCodePoint(name, at);
        if (!point) return "the profile name is not valid UTF-8 text";
        if (!printable(*point)) return "the profile name may hold printable characters only";
        if (*point == '/' || *point == '\\') return "the profile name may not contain '/' or '\\'";
    }
    if (characters > kProfileNameChars)
        return "the profile name has " + std::to_string(characters) + " characters; at most " +
               std::to_string(kProfileNameChars) + " are allowed";
    if (name.front() == '.') return "the profile name may not start with '.'";
    if (auto refused = fileNameProblem(name)) return "the profile name cannot be a folder's name: " + *refused;
    return std::nullopt;
}

std::string recordDigest(const ConfigRecord& record) {
    // FNV-1a: a change of any byte changes the digest; nothing here needs more than that.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const Byte b : toBytes(record)) hash = (hash ^ b) * 0x100000001b3ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string mouseIdentity(int sensorType, std::string_view connection) {
    if (connection.empty()) return {};
    return "04D9:A09F sensor " + std::to_string(sensorType) + " at " + std::string(connection);
}

ProfileStore::ProfileStore(DataPaths paths) : paths_(std::move(paths)) {}

fs::path ProfileStore::folderOf(std::string_view name) const {
    const std::string wanted = profileNameOf(name);
    const fs::path exact = folder() / pathFromUtf8(wanted);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(exact, ec))) return exact;
    for (const auto& entry : fs::directory_iterator(folder(), ec))
        if (profileNameOf(utf8Of(entry.path().filename())) == wanted) return entry.path();
    return exact;
}

std::vector<std::string> ProfileStore::list() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder(), ec)) {
        const std::string name = profileNameOf(utf8Of(entry.path().filename()));
        if (!profileNameProblem(name) && fs::is_regular_file(entry.path() / pathFromUtf8(kFileNames[0]), ec))
            names.push_back(name);
    }
    // Two folders whose names differ only in their Unicode form are one name, listed once.
    std::ranges::sort(names);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool ProfileStore::exists(std::string_view name) const {
    std::error_code ec;
    return !profileNameProblem(name) && fs::exists(folderOf(name) / pathFromUtf8(kFileNames[0]), ec);
}

ProfileResult ProfileStore::readProfile(std::string_view name, Files& files) const {
    const fs::path source = folderOf(name);
    auto fields = fieldsOf(files);
    for (std::size_t i = 0; i < kFileNames.size(); ++i) {
        const fs::path file = source / pathFromUtf8(kFileNames[i]);
        const std::error_code error = readWholeFile(file, *fields[i], kFileLimits[i]);
        if (error == std::errc::no_such_file_or_directory)
            return damaged(name, "it has no " + std::string(kFileNames[i]) + " (in " + utf8Of(source) + ")");
        if (error == std::errc::file_too_large && i == 0) break;  // told below as a record of the wrong size
        if (error == std::errc::file_too_large)
            return damaged(name, utf8Of(file) + " is larger than the programs ever write");
        if (error) return ioFailure("read", file, error);
    }
    if (!recordOf(files.config))
        return damaged(name, utf8Of(source / pathFromUtf8(kFileNames[0])) + " is not a settings file of 1986 bytes");
    return {};
}

void ProfileStore::tidyFolder() const {
    std::error_code ec;
    // Folders of savers killed before they renamed theirs into place: only a saver holding the
    // data-folder lock makes one, so while we hold it every one there is left over.
    for (const auto& entry : fs::directory_iterator(folder(), ec))
        if (utf8Of(entry.path().filename()).starts_with(kLeftoverPrefix)) fs::remove_all(entry.path(), ec);
    finishExchanges(folder());
}

ActiveProfile ProfileStore::active() const {
    std::string text;
    if (readWholeFile(paths_.dir / pathFromUtf8(kActiveProfileFile), text, 4096)) return {};
    ActiveProfile state;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line = std::string_view(text).substr(start, end - start);
        const std::size_t equals = line.find('=');
        const std::string_view key = line.substr(0, equals);
        const std::string value(equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1));
        if (key == "name") state.name = value;
        if (key == "applied") state.appliedDigest = value;
        if (key == "mouse") state.appliedMouse = value;
        start = end + 1;
    }
    state.name = profileNameOf(state.name);
    if (profileNameProblem(state.name)) state.name.clear();
    return state;
}

ProfileResult ProfileStore::writeActive(const ActiveProfile& state) {
    const fs::path file = paths_.dir / pathFromUtf8(kActiveProfileFile);
    const std::string text =
        "name=" + state.name + "\napplied=" + state.appliedDigest + "\nmouse=" + state.appliedMouse + '\n';
    if (const std::error_code error = writeFileAtomically(file, text)) return ioFailure("save", file, error);
    return {};
}

ProfileResult ProfileStore::checkedName(std::string_view name) const {
    if (auto problem = profileNameProblem(name)) return failed(ProfileError::BadName, *problem);
    return {};
}

ProfileResult ProfileStore::save(std::string_view given, bool overwrite) {
    if (auto bad = checkedName(given); !bad.ok()) return bad;
    const std::string name = profileNameOf(given);
    const DataFolderLock lock(paths_.configBin);
    tidyFolder();
    const fs::path target = folderOf(name);
    std::error_code ec;
    if (!overwrite && fs::exists(target, ec))
        return failed(ProfileError::Exists, "a profile \"" + std::string(name) + "\" exists already");
    ProfileFiles files;
    auto fields = fieldsOf(files);
    const std::array<fs::path, 3> inUse{paths_.configBin, paths_.strIni, paths_.recordIni};
    for (std::size_t i = 0; i < inUse.size(); ++i) {
        const std::error_code error = readOptional(inUse[i], *fields[i], kFileLimits[i]);
        // A config.bin too large is told below as one of the wrong size.
        if (error && !(i == 0 && error == std::errc::file_too_large)) return ioFailure("read", inUse[i], error);
    }
    if (!recordOf(files.config))
        return failed(ProfileError::Damaged, utf8Of(paths_.configBin) +
                                                 " is not a settings file of 1986 bytes; "
                                                 "apply the settings once to write a whole one");
    files.strIni = captionsOf(files.strIni);

    if (auto installed = install(name, files, overwrite); !installed.ok()) return installed;
    ActiveProfile state = active();
    state.name = name;
    return writeActive(state);
}

ProfileLoad ProfileStore::load(std::string_view given) {
    ProfileLoad load;
    if (load.result = checkedName(given); !load.result.ok()) return load;
    const std::string name = profileNameOf(given);
    const DataFolderLock lock(paths_.configBin);
    tidyFolder();
    if (!exists(name)) {
        load.result = failed(ProfileError::Missing, "there is no profile \"" + std::string(name) + "\"");
        return load;
    }
    // The whole profile is read before any active file changes: a damaged one changes nothing.
    ProfileFiles wanted, present;
    if (load.result = readProfile(name, wanted); !load.result.ok()) return load;
    auto want = fieldsOf(wanted);
    auto have = fieldsOf(present);
    const std::array<fs::path, 3> active{paths_.configBin, paths_.strIni, paths_.recordIni};
    for (std::size_t i = 0; i < kFileNames.size(); ++i) {
        // An active file too large to read is replaced whole like any that differs.
        const std::error_code error = readOptional(active[i], *have[i], kFileLimits[i]);
        if (error && error != std::errc::file_too_large) {
            load.result = ioFailure("read", active[i], error);
            return load;
        }
    }
    load.record = *recordOf(wanted.config);
    wanted.strIni = withInterfaceOf(wanted.strIni, present.strIni);
    // Each file is replaced whole, and only when it differs or is missing: a crash leaves each
    // old or new, and afterwards the three files are the profile's.
    for (std::size_t i = 0; i < kFileNames.size(); ++i) {
        std::error_code ec;
        if (*want[i] == *have[i] && fs::exists(active[i], ec)) continue;
        if (const std::error_code error = writeFileAtomically(active[i], *want[i])) {
            load.result = ioFailure("write", active[i], error);
            return load;
        }
        load.filesChanged = true;
    }
    ActiveProfile state = this->active();
    if (state.name != name) {
        state.name = name;
        load.result = writeActive(state);
    }
    return load;
}

ProfileResult ProfileStore::rename(std::string_view givenFrom, std::string_view givenTo) {
    if (auto bad = checkedName(givenFrom); !bad.ok()) return bad;
    if (auto bad = checkedName(givenTo); !bad.ok()) return bad;
    const std::string from = profileNameOf(givenFrom), to = profileNameOf(givenTo);
    const DataFolderLock lock(paths_.configBin);
    tidyFolder();
    if (!exists(from)) return failed(ProfileError::Missing, "there is no profile \"" + from + "\"");
    const fs::path source = folderOf(from);
    const auto taken = [&] { return failed(ProfileError::Exists, "a profile \"" + to + "\" exists already"); };
    // A folder whose name is NEW spelled another way is taken too; the new name goes in as NFC.
    std::error_code ec;
    if (const fs::path other = folderOf(to); other != source && fs::exists(fs::symlink_status(other, ec)))
        return taken();
    const fs::path target = folder() / pathFromUtf8(to);
    if (target == source) return {};
    if (const std::error_code error = renameFolder(source, target)) {
        if (error == std::errc::file_exists) return taken();
        return ioFailure("rename", source, error);
    }
    syncFolder(folder());
    ActiveProfile state = active();
    if (state.name != from) return {};
    state.name = to;
    return writeActive(state);
}

ProfileResult ProfileStore::remove(std::string_view given, bool evenActive) {
    if (auto bad = checkedName(given); !bad.ok()) return bad;
    const std::string name = profileNameOf(given);
    const DataFolderLock lock(paths_.configBin);
    tidyFolder();
    if (!exists(name)) return failed(ProfileError::Missing, "there is no profile \"" + name + "\"");
    ActiveProfile state = active();
    if (state.name == name && !evenActive)
        return failed(ProfileError::Active, "\"" + name + "\" is the active profile");
    // Out of the list in one step first, so a crash never leaves half a profile under its name.
    const fs::path doomed = folder() / pathFromUtf8(std::string(kLeftoverPrefix) + std::to_string(currentProcessId()));
    std::error_code ec;
    fs::remove_all(doomed, ec);
    if (const std::error_code error = renameFolder(folderOf(name), doomed))
        return ioFailure("delete", folderOf(name), error);
    fs::remove_all(doomed, ec);
    syncFolder(folder());
    if (state.name != name) return {};
    state.name.clear();
    return writeActive(state);
}

std::optional<ConfigRecord> ProfileStore::recordIn(std::string_view given) const {
    if (!checkedName(given).ok()) return std::nullopt;
    const std::string name = profileNameOf(given);
    ProfileFiles files;
    if (!exists(name) || !readProfile(name, files).ok()) return std::nullopt;
    return recordOf(files.config);
}

bool ProfileStore::mouseHolds(const ConfigRecord& record, std::string_view mouse) const {
    const ActiveProfile state = active();
    return !mouse.empty() && !state.appliedDigest.empty() && state.appliedDigest == recordDigest(record) &&
           state.appliedMouse == mouse;
}

bool ProfileStore::forgetApplied() {
    ActiveProfile state = active();
    if (state.appliedDigest.empty() && state.appliedMouse.empty()) return true;
    state.appliedDigest.clear();
    state.appliedMouse.clear();
    if (writeActive(state).ok()) return true;
    // No room for a new file (a full disk, a quota): the name line comes first, so cutting the
    // file after it drops the claim in place, which takes no room; failing that, the file goes.
    const fs::path file = paths_.dir / pathFromUtf8(kActiveProfileFile);
    std::string text;
    std::error_code ec;
    if (!readWholeFile(file, text, 4096) && text.starts_with("name=") && text.find('\n') != std::string::npos) {
        fs::resize_file(file, text.find('\n') + 1, ec);
        if (!ec && active().appliedDigest.empty()) return true;
    }
    fs::remove(file, ec);
    return active().appliedDigest.empty();
}

bool ProfileStore::rememberApplied(const ConfigRecord& record, std::string_view mouse) {
    ActiveProfile state = active();
    state.appliedDigest = recordDigest(record);
    state.appliedMouse = mouse;
    if (!mouse.empty() && writeActive(state).ok()) return true;
    // Unknown, never the claim of an earlier apply.
    forgetApplied();
    return false;
}

std::optional<std::string> ProfileStore::exportDocument(std::string_view given, std::string_view captionSection,
                                                        ProfileResult& result) const {
    if (result = checkedName(given); !result.ok()) return std::nullopt;
    const std::string name = profileNameOf(given);
    if (!exists(name)) {
        result = failed(ProfileError::Missing, "there is no profile \"" + name + "\"");
        return std::nullopt;
    }
    ProfileFiles files;
    if (result = readProfile(name, files); !result.ok()) return std::nullopt;
    const auto record = recordOf(files.config);
    const Captions captions =
        LoadInterfaceSettings(folderOf(name) / pathFromUtf8(kFileNames[1]), captionSection).captions;
    return toDocument(*record, &captions);
}

ProfileResult ProfileStore::importDocument(std::string_view given, std::string_view document,
                                           std::string_view captionSection, bool overwrite) {
    if (auto bad = checkedName(given); !bad.ok()) return bad;
    const std::string name = profileNameOf(given);
    DocumentError problem;
    std::optional<Captions> captions;
    const std::optional<ConfigRecord> record = fromDocument(document, &problem, &captions);
    if (!record)
        return failed(ProfileError::BadDocument, (problem.path.empty() ? "" : problem.path + ": ") + problem.reason);
    const DataFolderLock lock(paths_.configBin);
    tidyFolder();
    std::error_code ec;
    if (!overwrite && fs::exists(folderOf(name), ec))
        return failed(ProfileError::Exists, "a profile \"" + name + "\" exists already");
    ProfileFiles files;
    const RecordBytes bytes = toBytes(*record);
    files.config.assign(1, '\1');
    files.config.append(bytes.begin(), bytes.end());
    if (captions) {
        ProfileDocument strIni;
        for (int mode = 0; mode < 2; ++mode)
            for (std::size_t b = 0; b < kButtonCount; ++b)
                strIni.setValue(captionSection, captionKey(mode, b),
                                (mode == 0 ? captions->modeA : captions->modeB)[b]);
        files.strIni = strIni.serialize();
    }
    return install(name, files, overwrite);
}

// Writes the files into a folder of their own, which then takes the name in one step: a new
// name, or (with `overwrite`) an exchange with the old profile, whose folder then goes. A
// reader never sees half a profile, and a saver killed on the way leaves a folder the next
// operation removes.
ProfileResult ProfileStore::install(std::string_view name, Files& files, bool overwrite) {
    std::error_code ec;
    fs::create_directories(folder(), ec);
    const fs::path staging = folder() / pathFromUtf8(std::string(kLeftoverPrefix) + std::to_string(currentProcessId()));
    fs::remove_all(staging, ec);
    if (!fs::create_directory(staging, ec)) return ioFailure("create", staging, ec);
    auto fields = fieldsOf(files);
    for (std::size_t i = 0; i < kFileNames.size(); ++i)
        if (const std::error_code error = writeFileAtomically(staging / pathFromUtf8(kFileNames[i]), *fields[i])) {
            fs::remove_all(staging, ec);
            return ioFailure("write", staging / pathFromUtf8(kFileNames[i]), error);
        }
    const fs::path target = folderOf(name);
    const bool replace = overwrite && fs::exists(target, ec);
    if (const std::error_code error = replace ? exchangeFolders(staging, target) : renameFolder(staging, target)) {
        fs::remove_all(staging, ec);
        if (error == std::errc::file_exists)
            return failed(ProfileError::Exists, "a profile \"" + std::string(name) + "\" exists already");
        return ioFailure("save", target, error);
    }
    fs::remove_all(staging, ec);
    syncFolder(folder());
    return {};
}

}  // namespace tarvik
