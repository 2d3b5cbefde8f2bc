// The per-user folder for the single-instance lock and the simulator's control socket:
// $XDG_RUNTIME_DIR when it is usable, else a private folder of our own in /tmp.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik::platform {

// "$XDG_RUNTIME_DIR" when it names an absolute folder of the user that no one else may enter
// (mode 0700); else "/tmp/tarvik-<uid>", made with mode 0700 when missing. Nullopt, with the
// reason in *error, when that folder is unsafe: not a real folder, another user's, or open
// to the group or the world in any way.
std::optional<std::filesystem::path> runtimeFolder(std::string* error = nullptr);

// Before Qt starts: when XDG_RUNTIME_DIR is unset (or not a private folder of this user),
// points it at the private folder runtimeFolder() makes, so Qt and the programs started from
// the window find a runtime folder of mode 0700 instead of warning about a missing one.
// Returns why no such folder could be made, "" when the variable now names one.
std::string provideXdgRuntimeDir();

// The same choice for a given environment value, fallback parent and user.
std::optional<std::filesystem::path> runtimeFolder(std::string_view xdgRuntimeDir,
                                                   const std::filesystem::path& fallbackParent, uid_t user,
                                                   std::string* error);

}  // namespace tarvik::platform
