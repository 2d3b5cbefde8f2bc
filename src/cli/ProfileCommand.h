// tarvikctl profile: list, save, load, rename, delete, export and import named profiles.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/CliOptions.h"
#include "device/Sequences.h"
#include "settings/ConfigRecord.h"
#include "settings/DataLocation.h"

namespace tarvik::cli {

// What a load needs of the mouse, given by the command runner that owns the link.
struct ProfileMouse {
    // Finds the mouse and reads its sensor type without writing anything; the mouse's
    // identity, or nullopt when there is none (nothing said yet).
    std::function<std::optional<std::string>()> connect;
    // Tells why there is no mouse and gives the exit code.
    std::function<int()> noMouse;
    // Synchronises the sensor settings and writes the record; how the mouse took it.
    std::function<ApplyOutcome(const ConfigRecord& record)> apply;
};

// The words and own options of `options` after "profile".
int runProfile(const CliOptions& options, const DataPaths& paths, std::string_view captionSection, ProfileMouse& mouse,
               std::ostream& out, std::ostream& err);

}  // namespace tarvik::cli
