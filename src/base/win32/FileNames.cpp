// File names on Windows: the characters and device names it reserves, and the trailing space or
// dot it drops (so "game." would be saved as "game").
#include <algorithm>
#include <array>
#include <cctype>

#include "base/FileNames.h"

namespace tarvik {
namespace {

// "NUL", "nul.txt" and "COM1" all name devices, whatever follows a dot.
bool isDeviceName(std::string_view name) {
    constexpr std::array<std::string_view, 4> kDevices{"CON", "PRN", "AUX", "NUL"};
    const std::string_view stem = name.substr(0, name.find('.'));
    const auto same = [&](std::string_view device) {
        return std::ranges::equal(stem, device,
                                  [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
    };
    if (std::ranges::any_of(kDevices, same)) return true;
    const bool numbered = stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9';
    return numbered && (same(std::string("COM") + stem[3]) || same(std::string("LPT") + stem[3]));
}

}  // namespace

std::optional<std::string> fileNameProblem(std::string_view name) {
    constexpr std::string_view kReserved = "<>:\"|?*";
    if (name.find_first_of(kReserved) != std::string_view::npos)
        return "Windows does not allow any of < > : \" | ? * in a name";
    if (!name.empty() && (name.back() == ' ' || name.back() == '.'))
        return "Windows does not allow a name that ends in a space or a dot";
    if (isDeviceName(name)) return "Windows keeps the names CON, PRN, AUX, NUL, COM1-9 and LPT1-9 for devices";
    return std::nullopt;
}

}  // namespace tarvik
