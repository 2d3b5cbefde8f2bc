// The data location's system parts on Windows: %APPDATA%, GetModuleFileNameW, and folders
// that inherit the user's profile permissions.
#include <windows.h>

#include <string>

#include "settings/DataLocation.h"

namespace tarvik {

path userDataFolder(const EnvLookup& env) { return appDataFolder(env); }

path currentExecutablePath() {
    // A path longer than MAX_PATH needs a bigger buffer; GetModuleFileNameW cuts it otherwise.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        if (length < name.size()) return path(name.substr(0, length));
        name.resize(name.size() * 2);
    }
}

// The folders under %APPDATA% are the user's alone already; new ones inherit that.
std::error_code makePrivateFolders(const path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return ec;
}

}  // namespace tarvik
