// Resolves the data folder (override, portable, XDG), seeds it with the factory "config.bin"
// and finds the skins, in the build tree or the installed layout.
#include "settings/DataLocation.h"

#include <system_error>

#include "base/FileNames.h"
#include "base/SafeFile.h"
#include "settings/ConfigFile.h"

#ifndef TARVIK_BUILD_DIR
#define TARVIK_BUILD_DIR ""
#endif

namespace tarvik {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kDataDirFlag = "--data-dir";

bool isFile(const path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

bool isDir(const path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

path installedShare(const path& exePath) { return exePath.parent_path() / ".." / "share" / "tarvik"; }

// The build tree's share folder, only for an executable inside that build tree: an installed or
// unpacked copy never looks at the build machine's folders. Compared without the drive, as a
// cross build's folder is a Unix path ("/work/...") that Windows reaches on a drive of its own.
path buildShare(const path& exePath) {
    const path build = path(TARVIK_BUILD_DIR).make_preferred();
    if (build.empty()) return {};
    const path inside = exePath.relative_path().lexically_normal().lexically_relative(build.relative_path());
    if (inside.empty() || *inside.begin() == "..") return {};
    return exePath.root_path() / build.relative_path() / "share";
}

}  // namespace

path xdgDataFolder(const EnvLookup& env) {
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG base-directory rules ask.
    if (auto xdg = env("XDG_CONFIG_HOME"); xdg && !xdg->empty() && pathFromUtf8(*xdg).is_absolute()) {
        return pathFromUtf8(*xdg) / "tarvik";
    }
    if (auto home = env("HOME"); home && !home->empty()) return pathFromUtf8(*home) / ".config" / "tarvik";
    return {};
}

path appDataFolder(const EnvLookup& env) {
    if (auto appData = env("APPDATA"); appData && !appData->empty()) return pathFromUtf8(*appData) / "Tarvik";
    return {};
}

DataPaths dataPathsIn(const path& dir) { return {dir, dir / "config.bin", dir / "record.ini", dir / "str.ini"}; }

DataPaths resolveDataPaths(const std::optional<path>& overrideDir, const path& exePath, const EnvLookup& env,
                           UserFolder userFolder) {
    if (overrideDir && !overrideDir->empty()) return dataPathsIn(*overrideDir);
    const path exeDir = exePath.parent_path();
    if (isFile(exeDir / "config.bin")) return dataPathsIn(exeDir);
    const path user = userFolder(env);
    // Without a home folder the executable's folder is the only place left.
    return dataPathsIn(user.empty() ? exeDir : user);
}

path findFactoryConfig(const path& exePath, const path& buildTreeFile) {
    if (isFile(buildTreeFile)) return buildTreeFile;
    if (const path installed = installedShare(exePath) / "config.bin"; isFile(installed)) return installed;
    return {};
}

path findFactoryConfig(const path& exePath) {
    const path share = buildShare(exePath);
    return findFactoryConfig(exePath, share.empty() ? path{} : share / "config.bin");
}

bool ensureConfigFile(const DataPaths& paths, const path& factory) {
    // Anything at the path, a symbolic link whose target is missing included, is the user's:
    // the load reports what is wrong with it, nothing here replaces it.
    std::error_code ec;
    if (fs::symlink_status(paths.configBin, ec).type() != fs::file_type::not_found)
        return !ec && fs::exists(paths.configBin, ec);  // a link to nothing: false
    if (!isFile(factory)) return false;
    if (makePrivateFolders(paths.dir)) return false;
    const DataFolderLock lock(paths.configBin);
    if (fs::exists(fs::symlink_status(paths.configBin, ec))) return true;  // another program was first
    std::string bytes;
    // Written under a temporary name first, so an interrupted copy never passes for "config.bin".
    return !readWholeFile(factory, bytes, kConfigFileSize) && !writeFileAtomically(paths.configBin, bytes);
}

path skinsFolder(const path& exePath, const path& buildTreeSkins) {
    if (const path portable = exePath.parent_path() / "Skins"; isDir(portable)) return portable;
    if (isDir(buildTreeSkins)) return buildTreeSkins;
    return installedShare(exePath) / "Skins";
}

path skinsFolder(const path& exePath) {
    const path share = buildShare(exePath);
    return skinsFolder(exePath, share.empty() ? path{} : share / "Skins");
}

std::optional<path> dataDirOption(std::span<const char* const> args) {
    std::optional<path> dir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i] == nullptr ? std::string_view{} : args[i];
        if (arg == kDataDirFlag) {
            const bool hasValue = i + 1 < args.size() && args[i + 1] != nullptr && *args[i + 1] != '\0';
            dir = hasValue ? std::optional(pathFromUtf8(args[++i])) : std::nullopt;
        } else if (arg.starts_with(kDataDirFlag) && arg.size() > kDataDirFlag.size() &&
                   arg[kDataDirFlag.size()] == '=') {
            const std::string_view value = arg.substr(kDataDirFlag.size() + 1);
            dir = value.empty() ? std::nullopt : std::optional(pathFromUtf8(value));
        }
    }
    return dir;
}

}  // namespace tarvik
