// The lines tarvikctl prints for an apply that fell short and for a memory it could not clear.
#include "cli/ApplyReport.h"

#include "base/FileNames.h"
#include "session/Profiles.h"

namespace tarvik::cli {

std::string notAppliedReason(const ApplyOutcome& outcome, std::string_view again) {
    const std::string what = outcome.busy ? std::string(again) + " when the other program is done"
                                          : "plug the mouse back in and " + std::string(again);
    return "the mouse did not get all the settings: " + outcome.describe() + "; " + what;
}

std::string unclearedMemoryLine(const std::filesystem::path& dataDir) {
    return "tarvikctl: could not clear " + utf8Of(dataDir / pathFromUtf8(kActiveProfileFile)) +
           ", which remembers what the mouse holds: a later profile load may send nothing (--force sends it)\n";
}

}  // namespace tarvik::cli
