// The data location's system parts on Linux: the environment, the XDG folder, /proc/self/exe
// and folders of mode 0700.
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "settings/DataLocation.h"

namespace tarvik {

std::optional<std::string> processEnv(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

path userDataFolder(const EnvLookup& env) { return xdgDataFolder(env); }

path currentExecutablePath() {
    std::error_code ec;
    path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? path{} : exe;
}

// Mode 0700 (the umask can only narrow it), as the XDG folders are made: under a umask of 000
// others could otherwise replace the data files.
std::error_code makePrivateFolders(const path& dir) {
    path made;
    for (const path& part : dir) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return {errno, std::generic_category()};
    }
    return {};
}

}  // namespace tarvik
