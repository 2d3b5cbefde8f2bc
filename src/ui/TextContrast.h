// How readable a text color is on the surfaces behind it (relative luminance and contrast ratio
// as the accessibility guidelines define them), and the skin's own text colors from its folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tarvik::ui {

struct Color {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Color&) const = default;
};

// Texts below 18 pt need this much contrast against what is behind them; larger texts need 3:1.
inline constexpr double kMinimumContrast = 4.5;
inline constexpr double kLargeTextContrast = 3.0;

double relativeLuminance(Color color);
// From 1 (the same luminance) to 21 (black on white); the order of the two does not matter.
double contrastRatio(Color a, Color b);
// The lowest contrast of `text` against any of `surfaces` (21 when there are none).
double lowestContrast(Color text, std::span<const Color> surfaces);

// `wanted` when it reaches kMinimumContrast on every surface; otherwise the nearest shade of it,
// mixed toward black or toward white, that does. The hue stays, so a picked color still shows.
Color readableOn(Color wanted, std::span<const Color> surfaces);

// "#RRGGBB" (letter case free); nullopt for anything else.
std::optional<Color> colorFromHex(std::string_view text);

// What a skin declares in "skin.ini" of its folder: its default text color, the surfaces the
// window's texts are drawn on (faces, title bars, buttons), those of its lists and fields, and
// the colors of the standard windows.
struct SkinColors {
    Color text{0, 255, 0};     // a skin that declares nothing keeps the long-standing green
    std::vector<Color> faces;  // empty: nothing known, the text color is used as it is
    // The backgrounds the program paints its lists and fields on: the first for the pop-up lists,
    // fields and value boxes, the second (when given) for the macro page's lists.
    std::vector<Color> lists{{0, 0, 0}, {0x0E, 0x0F, 0x0E}};
    // The face and accent the desktop's own windows (message boxes, the color chooser) and
    // scroll bars take on this skin; nullopt leaves them as the desktop draws them.
    std::optional<Color> window, accent;
};
inline constexpr std::string_view kSkinColorsFile = "skin.ini";
SkinColors loadSkinColors(const std::filesystem::path& skinFolder);

}  // namespace tarvik::ui
