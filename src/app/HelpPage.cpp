// Finding the help page among the installed and the source tree's README.
#include "app/HelpPage.h"

#include <array>
#include <fstream>

#include "base/FileNames.h"

#ifndef TARVIK_INSTALLED_HELP
#define TARVIK_INSTALLED_HELP "/usr/share/doc/tarvik/README.md"
#endif
#ifndef TARVIK_SOURCE_HELP
#define TARVIK_SOURCE_HELP ""
#endif

namespace tarvik {

std::span<const std::filesystem::path> helpPagePlaces() {
    // The array is static, built once on the first call, so the returned span stays valid after
    // the function returns.
    static const std::array<std::filesystem::path, 2> places = {TARVIK_INSTALLED_HELP, TARVIK_SOURCE_HELP};
    return places;
}

std::optional<std::filesystem::path> findHelpPage(std::span<const std::filesystem::path> places) {
    for (const auto& place : places) {
        std::error_code error;
        // Empty places are skipped. The error_code overload turns a filesystem error into "not a
        // regular file" instead of throwing.
        if (place.empty() || !std::filesystem::is_regular_file(place, error)) continue;
        // Opening the stream checks that the file is also readable, not just present.
        if (std::ifstream(place)) return place;
    }
    return std::nullopt;
}

std::string fileAddress(const std::filesystem::path& file) {
    // Making the path absolute and normalising it first means a relative path or one with ".."
    // parts gives a full address.
    return "file://" + utf8Of(std::filesystem::absolute(file).lexically_normal());
}

}  // namespace tarvik
