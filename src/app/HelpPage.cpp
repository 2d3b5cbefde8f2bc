// Finding the help page among the installed and the source tree's README.
#include "app/HelpPage.h"

#include <array>
#include <cstdio>
#include <fstream>

#include "base/FileNames.h"
#include "settings/DataLocation.h"

#ifndef TARVIK_INSTALLED_HELP
#define TARVIK_INSTALLED_HELP "/usr/share/doc/tarvik/README.md"
#endif
#ifndef TARVIK_SOURCE_HELP
#define TARVIK_SOURCE_HELP ""
#endif

namespace tarvik {
namespace {

// A relative place is taken from the program's own folder: the Windows zip may be unpacked
// anywhere, and it is found where the zip keeps it next to the program.
std::filesystem::path fromProgramFolder(const std::filesystem::path& place) {
    if (place.empty() || place.is_absolute()) return place;
    return (currentExecutablePath().parent_path() / place).lexically_normal();
}

}  // namespace

std::span<const std::filesystem::path> helpPagePlaces() {
    static const std::array<std::filesystem::path, 2> places = {
        fromProgramFolder(pathFromUtf8(TARVIK_INSTALLED_HELP).make_preferred()), pathFromUtf8(TARVIK_SOURCE_HELP)};
    return places;
}

std::optional<std::filesystem::path> findHelpPage(std::span<const std::filesystem::path> places) {
    for (const auto& place : places) {
        std::error_code error;
        if (place.empty() || !std::filesystem::is_regular_file(place, error)) continue;
        if (std::ifstream(place)) return place;
    }
    return std::nullopt;
}

std::string fileUrl(std::string_view absolutePath) {
    // Letters, digits and the path's own separators stand as they are; every other byte of the
    // UTF-8 text is escaped, so a space, '#' or '%' in a folder's name stays part of the path.
    std::string url = absolutePath.starts_with('/') ? "file://" : "file:///";
    for (const char c : absolutePath) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || std::string_view("-._~/:").find(c) != std::string_view::npos;
        if (plain) {
            url += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            url += escaped;
        }
    }
    return url;
}

std::string fileAddress(const std::filesystem::path& file) {
    const std::u8string generic = std::filesystem::absolute(file).lexically_normal().generic_u8string();
    return fileUrl(std::string(generic.begin(), generic.end()));
}

}  // namespace tarvik
