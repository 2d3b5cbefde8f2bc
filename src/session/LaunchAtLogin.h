// What the login entry of "Start with the desktop" starts: the windowed program of this
// installation (or build tree), hidden in the tray, on the data folder the user chose.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/Autostart.h"

namespace tarvik {

// The windowed program that belongs with the program at `exe`: `exe` itself or "tarvik" beside
// it (an installation's bin folder), else the build tree's src/app/tarvik; plain "tarvik",
// for the desktop to find on its PATH, when neither is there.
std::filesystem::path windowProgramFor(const std::filesystem::path& exe);

// `tarvik --hidden`, with "--data-dir DIR" (made absolute) when the user named a data folder.
platform::LaunchCommand autostartCommand(const std::filesystem::path& exe,
                                         const std::optional<std::filesystem::path>& dataDir);

}  // namespace tarvik
