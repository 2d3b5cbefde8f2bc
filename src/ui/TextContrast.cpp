// Contrast ratios, readable shades of a text color and the skin's declared colors.
#include "ui/TextContrast.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/FileNames.h"
#include "base/ProfileFile.h"

namespace tarvik::ui {
namespace {

double linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Color mix(Color from, Color to, double share) {
    const auto part = [share](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * share));
    };
    return {part(from.red, to.red), part(from.green, to.green), part(from.blue, to.blue)};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Space-separated "#RRGGBB" values; ones that do not parse are left out.
std::vector<Color> colorList(std::string_view text) {
    std::vector<Color> colors;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        const std::size_t end = std::min(text.find(' '), text.size());
        if (const std::optional<Color> color = colorFromHex(text.substr(0, end))) colors.push_back(*color);
        text.remove_prefix(end);
    }
    return colors;
}

}  // namespace

double relativeLuminance(Color color) {
    return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue);
}

double contrastRatio(Color a, Color b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double lowestContrast(Color text, std::span<const Color> surfaces) {
    double lowest = 21.0;
    for (const Color surface : surfaces) lowest = std::min(lowest, contrastRatio(text, surface));
    return lowest;
}

Color readableOn(Color wanted, std::span<const Color> surfaces) {
    if (lowestContrast(wanted, surfaces) >= kMinimumContrast) return wanted;
    // Step toward black and toward white together; the first shade that reads on every surface
    // wins, so the change is as small as it can be. Pure black or white is the last resort. The
    // shade aims a tenth above the line: thin antialiased strokes (Chinese glyphs at 12 px) never
    // reach the full color, and a shade just on the line would read below it there.
    constexpr double kTarget = kMinimumContrast * 1.1;
    constexpr int kSteps = 40;
    std::optional<Color> onTheLine;  // the first shade that reaches the line itself
    for (int step = 1; step <= kSteps; ++step) {
        const double share = static_cast<double>(step) / kSteps;
        const Color darker = mix(wanted, {0, 0, 0}, share), lighter = mix(wanted, {255, 255, 255}, share);
        const double dark = lowestContrast(darker, surfaces), light = lowestContrast(lighter, surfaces);
        const Color better = dark >= light ? darker : lighter;
        if (std::max(dark, light) >= kTarget) return better;
        if (!onTheLine && std::max(dark, light) >= kMinimumContrast) onTheLine = better;
    }
    if (onTheLine) return *onTheLine;
    const Color black{0, 0, 0}, white{255, 255, 255};
    return lowestContrast(black, surfaces) >= lowestContrast(white, surfaces) ? black : white;
}

std::optional<Color> colorFromHex(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    int value[6];
    for (std::size_t i = 0; i < 6; ++i)
        if ((value[i] = hexDigit(text[i + 1])) < 0) return std::nullopt;
    return Color{static_cast<std::uint8_t>(value[0] * 16 + value[1]),
                 static_cast<std::uint8_t>(value[2] * 16 + value[3]),
                 static_cast<std::uint8_t>(value[4] * 16 + value[5])};
}

SkinColors loadSkinColors(const std::filesystem::path& skinFolder) {
    SkinColors colors;
    const std::filesystem::path file = skinFolder / pathFromUtf8(kSkinColorsFile);
    if (const std::optional<Color> text = colorFromHex(readProfileString(file, "Text", "Color"))) colors.text = *text;
    colors.faces = colorList(readProfileString(file, "Text", "Faces"));
    if (std::vector<Color> lists = colorList(readProfileString(file, "Text", "Lists")); !lists.empty())
        colors.lists = std::move(lists);
    colors.window = colorFromHex(readProfileString(file, "Text", "Window"));
    colors.accent = colorFromHex(readProfileString(file, "Text", "Accent"));
    return colors;
}

}  // namespace tarvik::ui
