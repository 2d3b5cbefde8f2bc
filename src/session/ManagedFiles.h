// The files of a data folder that the programs keep ("config.bin", "str.ini", "record.ini",
// "active-profile", "auto-switch.ini" and everything under "profiles"), and whether a path leads to one of them,
// so a file the user names for a command's output is never one of them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "settings/DataLocation.h"

namespace tarvik {

// The kept file `target` is, or would be once written, through symbolic links (a dangling one
// too), other spellings of the folders on the way and hard links: one of the data folder's
// files, or the place inside "profiles" it leads to. Nothing when it is none of them.
std::optional<std::filesystem::path> managedFileAt(const DataPaths& paths, const std::filesystem::path& target);

// Why a document may not be written to `target`, as the user is told it, or "" when it may:
// it leads to a kept file. `example` names a file to write to instead.
std::string exportTargetProblem(const DataPaths& paths, const std::filesystem::path& target, std::string_view example);

}  // namespace tarvik
