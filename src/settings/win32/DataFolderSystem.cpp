// The data location's system parts on Windows: the environment read wide, the roaming
// application data folder, GetModuleFileNameW, and folders that inherit the user's profile
// permissions.
#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "base/WideText.h"
#include "settings/DataLocation.h"

namespace tarvik {

// The wide call: getenv would give the value in the ANSI code page, which has no letters for
// most of a Chinese or accented user name.
std::optional<std::string> processEnv(std::string_view name) {
    const std::wstring wideName = toWide(name);
    std::wstring value(64, L'\0');
    for (;;) {
        ::SetLastError(ERROR_SUCCESS);
        const DWORD length =
            ::GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (length == 0) {
            if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string();
        }
        if (length < value.size()) return toUtf8(std::wstring_view(value).substr(0, length));
        value.resize(length);  // the size it needs, its terminator included
    }
}

// The known folder, as Explorer and the shell know it; %APPDATA% only when the shell cannot say.
path userDataFolder(const EnvLookup& env) {
    PWSTR folder = nullptr;
    const HRESULT result = ::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder);
    path appData = SUCCEEDED(result) && folder != nullptr ? path(folder) : path();
    ::CoTaskMemFree(folder);
    if (appData.empty()) return appDataFolder(env);
    return appData / "Tarvik";
}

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
