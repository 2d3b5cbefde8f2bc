// Named profiles: whole sets of the data files ("config.bin", the captions of "str.ini",
// "record.ini") kept side by side under the data folder, saved from and loaded into the active set.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileNames.h"
#include "settings/ConfigRecord.h"
#include "settings/DataLocation.h"

namespace tarvik {

constexpr std::size_t kProfileNameChars = 32;
// The folder of the profiles inside the data folder, and the file beside the active set that
// remembers which profile it is and what the mouse last took.
constexpr std::string_view kProfilesFolder = "profiles";
constexpr std::string_view kActiveProfileFile = "active-profile";

// Why a name cannot be a profile's, as a user can act on it; nullopt when it can.
std::optional<std::string> profileNameProblem(std::string_view name);
// The name as the profiles keep it: in Unicode's composed form (NFC), so two names that look
// the same ("café" typed either way) are one name. Text that is not UTF-8 stays as it is.
std::string profileNameOf(std::string_view name);

enum class ProfileError { None, BadName, Missing, Exists, Active, Damaged, BadDocument, Io };

struct ProfileResult {
    ProfileError error = ProfileError::None;
    std::string message;  // what failed and what to do; empty when it worked
    bool ok() const { return error == ProfileError::None; }
};

// What the active set is and what the mouse was last given: the profile loaded or saved last
// (empty: none), the digest of the record the last finished apply sent, and to which mouse on
// which connection.
struct ActiveProfile {
    std::string name;
    std::string appliedDigest;
    std::string appliedMouse;
    bool operator==(const ActiveProfile&) const = default;
};

// A hex digest of the record's bytes: equal digests, equal settings on the mouse.
std::string recordDigest(const ConfigRecord& record);
// The mouse an apply went to: its sensor type and its connection (DeviceLink::connection), so a
// replug or a restart of the machine, after which other programs may have written the mouse,
// makes it another. Empty when the connection is unknown: such a mouse is never taken to hold
// anything.
std::string mouseIdentity(int sensorType, std::string_view connection);

struct ProfileLoad {
    ProfileResult result;
    bool filesChanged = false;  // false: the active files held the profile already
    ConfigRecord record;        // the profile's record, to send to the mouse
};

// Every operation takes the data-folder lock (the caller may hold it already) and replaces
// each file whole, so a crash leaves every file old or new and a profile never half made.
class ProfileStore {
public:
    explicit ProfileStore(DataPaths paths);

    std::filesystem::path folder() const { return paths_.dir / pathFromUtf8(kProfilesFolder); }
    // The folder of profile NAME: the one whose name is NAME's in NFC (made by another program,
    // it may be spelled otherwise), else where a new one of that name goes.
    std::filesystem::path folderOf(std::string_view name) const;
    // The profiles by name (in NFC), in byte order.
    std::vector<std::string> list() const;
    bool exists(std::string_view name) const;
    ActiveProfile active() const;

    // Keeps the active set as NAME (an existing NAME only with `overwrite`) and makes it active.
    ProfileResult save(std::string_view name, bool overwrite);
    // Copies NAME into the active files, writing only those that differ, and makes it active.
    ProfileLoad load(std::string_view name);
    ProfileResult rename(std::string_view from, std::string_view to);
    // Deletes NAME; the active profile only with `evenActive`.
    ProfileResult remove(std::string_view name, bool evenActive);

    // The record of profile NAME, as a load would send it; nullopt when it is missing or damaged.
    std::optional<ConfigRecord> recordIn(std::string_view name) const;
    // True when the last finished apply sent this record to this mouse on this connection.
    bool mouseHolds(const ConfigRecord& record, std::string_view mouse) const;
    // Around an apply: forgotten before it starts, so an apply cut short, or a process killed
    // in it, is never taken for done; remembered only once every command of it went through.
    // Forgetting works on a full disk too (the claim is cut off the file in place, or the file
    // goes); false only when the file still claims something. Remembering returns false when
    // the memory could not be written, and then claims nothing: the next load sends.
    bool forgetApplied();
    bool rememberApplied(const ConfigRecord& record, std::string_view mouse);

    // The profile's record and the captions of one language (its "str.ini" section) as the
    // JSON document of `tarvikctl export`; nullopt with `result` saying why.
    std::optional<std::string> exportDocument(std::string_view name, std::string_view captionSection,
                                              ProfileResult& result) const;
    // A document made by exportDocument (or `tarvikctl export`) saved as profile NAME, its
    // captions in `captionSection`; a document the rules refuse changes nothing (BadDocument).
    ProfileResult importDocument(std::string_view name, std::string_view document, std::string_view captionSection,
                                 bool overwrite);

    // The three files of a profile as it keeps them.
    struct Files {
        std::string config, strIni, recordIni;
    };

private:
    ProfileResult install(std::string_view name, Files& files, bool overwrite);
    // The three files of profile NAME, each read up to the size the programs write: a missing or
    // oversized one, or a record of the wrong size, makes the profile Damaged.
    ProfileResult readProfile(std::string_view name, Files& files) const;
    // Under the data-folder lock, before an operation looks at the profiles: the leftovers of
    // savers killed on the way removed, exchanges they cut short ended.
    void tidyFolder() const;
    ProfileResult writeActive(const ActiveProfile& state);
    ProfileResult checkedName(std::string_view name) const;

    DataPaths paths_;
};

}  // namespace tarvik
