// Contrast ratios, the readable shade of a picked text color, and the colors a skin declares.
#include "ui/TextContrast.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tarvik::ui {
namespace {

constexpr Color kBlack{0, 0, 0}, kWhite{255, 255, 255};

TEST(TextContrastTest, RatiosOfKnownPairs) {
    const struct {
        Color a, b;
        double ratio;
    } cases[] = {
        {kBlack, kWhite, 21.0},
        {kWhite, kBlack, 21.0},              // either order
        {{0x77, 0x77, 0x77}, kWhite, 4.48},  // the grey just below the line
        {{0, 255, 0}, kWhite, 1.37},         // the long-standing green on a light face
        {{0, 255, 0}, kBlack, 15.3},
        {{0x80, 0x80, 0x80}, {0x80, 0x80, 0x80}, 1.0},
    };
    for (const auto& c : cases) EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01 * c.ratio);
}

// A color that reads stays as it is; one that does not gets the smallest change that makes it
// read on every surface, in its own hue; a color no shade of which reads everywhere ends as the
// better of black and white.
TEST(TextContrastTest, ReadableShadeOfAPickedColor) {
    const std::vector<Color> light{kWhite, {0xDC, 0xE3, 0xEB}}, dark{{0x0A, 0x0C, 0x0F}, {0x2A, 0x30, 0x38}};
    const struct {
        const char* name;
        Color wanted;
        std::vector<Color> surfaces;
        bool unchanged;
    } cases[] = {
        {"deep blue on light", {0x0E, 0x2C, 0x86}, light, true},
        {"green on dark", {0, 255, 0}, dark, true},
        {"green on light", {0, 255, 0}, light, false},
        {"white on light", kWhite, light, false},
        {"black on dark", kBlack, dark, false},
        {"mid grey on light", {0x80, 0x80, 0x80}, light, false},
        {"nothing known", {0x80, 0x80, 0x80}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Color got = readableOn(c.wanted, c.surfaces);
        EXPECT_GE(lowestContrast(got, c.surfaces), kMinimumContrast);
        EXPECT_EQ(got == c.wanted, c.unchanged);
        if (c.wanted.green > c.wanted.red + 100) {  // a green stays green
            EXPECT_GT(got.green, got.red);
        }
    }
    // Black and white surfaces at once: only a narrow band of mid shades reads on both, and it is found.
    const std::vector<Color> both{kBlack, kWhite};
    EXPECT_GE(lowestContrast(readableOn({0, 0, 255}, both), both), kMinimumContrast);
    // Surfaces no color reads on (black, white and the grey between): the better extreme.
    const std::vector<Color> all{kBlack, kWhite, {0x76, 0x76, 0x76}};
    const Color got = readableOn({0, 0, 255}, all);
    EXPECT_TRUE(got == kBlack || got == kWhite);
}

TEST(TextContrastTest, HexColors) {
    EXPECT_EQ(colorFromHex("#0E2C86"), (Color{0x0E, 0x2C, 0x86}));
    EXPECT_EQ(colorFromHex("#0e2c86"), (Color{0x0E, 0x2C, 0x86}));
    for (const char* bad : {"", "#", "0E2C86", "#0E2C8", "#0E2C861", "#0E2G86", "# E2C86"})
        EXPECT_EQ(colorFromHex(bad), std::nullopt) << bad;
}

struct SkinFolder {
    SkinFolder() { std::filesystem::create_directories(path); }
    ~SkinFolder() { std::filesystem::remove_all(path); }
    void write(const std::string& text) const { std::ofstream(path / std::string(kSkinColorsFile)) << text; }
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tarvik-skin-colors-" + std::to_string(::getpid()));
};

TEST(TextContrastTest, SkinColorsFromTheSkinFolder) {
    const SkinFolder skin;
    const SkinColors none = loadSkinColors(skin.path);  // a skin without the file: as before
    EXPECT_EQ(none.text, (Color{0, 255, 0}));
    EXPECT_TRUE(none.faces.empty());
    EXPECT_EQ(none.lists, (std::vector<Color>{kBlack, {0x0E, 0x0F, 0x0E}}));
    EXPECT_EQ(none.window, std::nullopt);

    skin.write("[Text]\nColor=#0E2C86\nFaces=#FFFFFF  bad #DCE3EB\nLists=#FFFFFF\nWindow=#EDF1F6\nAccent=#xyz\n");
    const SkinColors declared = loadSkinColors(skin.path);
    EXPECT_EQ(declared.text, (Color{0x0E, 0x2C, 0x86}));
    EXPECT_EQ(declared.faces, (std::vector<Color>{kWhite, {0xDC, 0xE3, 0xEB}}));  // the bad entry left out
    EXPECT_EQ(declared.lists, std::vector<Color>{kWhite});
    EXPECT_EQ(declared.window, (Color{0xED, 0xF1, 0xF6}));
    EXPECT_EQ(declared.accent, std::nullopt);
}

}  // namespace
}  // namespace tarvik::ui
