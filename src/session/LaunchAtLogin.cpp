// The login entry's command, found from the running program's own place.
#include "session/LaunchAtLogin.h"

#include <system_error>

#include "base/FileNames.h"

namespace tarvik {

// The name to match takes the running program's own extension, so "tarvikctl.exe" looks for
// "tarvik.exe". Candidates are tried in order: beside `exe`, then the "app" folder next to `exe`'s
// parent folder, as in a build tree. An error from is_regular_file counts as the file not being
// there.
std::filesystem::path windowProgramFor(const std::filesystem::path& exe) {
    // "tarvik" on Linux, "tarvik.exe" on Windows: the running program's own extension.
    const std::filesystem::path name = pathFromUtf8("tarvik" + utf8Of(exe.extension()));
    if (exe.filename() == name) return exe;
    const std::filesystem::path folder = exe.parent_path();
    for (const std::filesystem::path& candidate : {folder / name, folder.parent_path() / pathFromUtf8("app") / name}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.lexically_normal();
    }
    // A bare name with no folder, left for the desktop's PATH lookup.
    return name;
}

platform::LaunchCommand autostartCommand(const std::filesystem::path& exe,
                                         const std::optional<std::filesystem::path>& dataDir) {
    platform::LaunchCommand command{windowProgramFor(exe), {"--hidden"}};
    if (dataDir) {
        std::error_code ec;
        // When absolute fails, `ec` is set and the path is used as given, still normalized;
        // otherwise "data/../cfg" run from /home/u becomes "/home/u/cfg".
        const std::filesystem::path absolute = std::filesystem::absolute(*dataDir, ec);
        command.arguments.push_back("--data-dir");
        command.arguments.push_back(utf8Of((ec ? *dataDir : absolute).lexically_normal()));
    }
    return command;
}

}  // namespace tarvik
