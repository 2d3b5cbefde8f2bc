// What tarvikctl says about an apply that did not go through, and about a memory of the
// mouse's settings that could not be kept: one wording for apply, set, default and profile load.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "device/Sequences.h"

namespace tarvik::cli {

// "the mouse did not get all the settings: the mouse stopped answering after 27 of 40
// commands; plug the mouse back in and AGAIN": why, and what to do (`again`, "run the command
// again", says how to retry; after another program's hold, "AGAIN when the other program is done").
std::string notAppliedReason(const ApplyOutcome& outcome, std::string_view again);

// The memory of what the mouse holds ("active-profile") could not be cleared before an apply:
// a later profile load of those settings may send nothing, and --force sends them anyway.
std::string unclearedMemoryLine(const std::filesystem::path& dataDir);

}  // namespace tarvik::cli
