// Tests of "str.ini": caption keys, color parsing, the caption section of the interface
// language and the first-run captions.
#include "settings/InterfaceSettings.h"

#include <gtest/gtest.h>

#include "base/ProfileFile.h"
#include "settings/TempFolder.h"
#include "ui/Language.h"
#include "ui/TextCatalogue.h"

namespace tarvik {
namespace {

// Mode 0 gives "Item" plus (button + 1); mode 1 appends a "3" to that key, e.g. mode 1, button 9
// gives "Item10" + "3" = "Item103".
TEST(CaptionKeyTest, ModeAIsItem1To12AndModeBAppendsA3) {
    struct Case {
        int mode;
        std::size_t button;
        const char* key;
    };
    const Case cases[] = {
        {0, 0, "Item1"}, {0, 9, "Item10"}, {0, 11, "Item12"}, {1, 0, "Item13"}, {1, 9, "Item103"}, {1, 11, "Item123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(captionKey(c.mode, c.button), c.key);
    }
}

// The text is read as a decimal leading integer and only its low byte is kept: 300 − 256 = 44, 256
// gives 0, and −1 gives 255. Leading blanks are allowed, and trailing junk stops the read.
TEST(ColorComponentTest, LowEightBitsOfTheDecimalValue) {
    const std::pair<const char*, int> cases[] = {
        {"255", 255}, {"300", 44}, {"256", 0}, {"abc", 0}, {"", 0}, {"12abc", 12}, {"-1", 255}, {" 7", 7},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(colorComponentFromText(text), expected);
    }
}

// Gives each of the 24 captions a distinct text such as "xA0" or "xB11", so swapped, dropped or
// duplicated entries show up in comparisons.
Captions numberedCaptions(std::string_view prefix) {
    Captions captions;
    for (std::size_t b = 0; b < kButtonCount; ++b) {
        captions.modeA[b] = std::string(prefix) + "A" + std::to_string(b);
        captions.modeB[b] = std::string(prefix) + "B" + std::to_string(b);
    }
    return captions;
}

// The str.ini path lies in a fresh folder and is not created until a test writes it.
class StrIniTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    std::filesystem::path strIni = folder / "str.ini";
};

// Without a file the text colour reads as black, while a default-constructed UiTextColor is green,
// so the black must come from the load path.
TEST_F(StrIniTest, MissingFileGivesEmptyCaptionsAndBlackText) {
    const auto settings = LoadInterfaceSettings(strIni, "Setting-EN");
    EXPECT_EQ(settings.captions, Captions{});
    EXPECT_EQ(settings.skinName, "");
    EXPECT_EQ(uiTextColorFrom(settings), (UiTextColor{0, 0, 0}));
    EXPECT_EQ(UiTextColor{}, (UiTextColor{0, 255, 0}));  // before the file is read
}

TEST_F(StrIniTest, SavedCaptionsAndSkinReadBack) {
    const auto captions = numberedCaptions("x");
    ASSERT_FALSE(SaveCaptions(strIni, "Setting-EN", captions));
    ASSERT_FALSE(SaveSkinSettings(strIni, {"Dark Blue", {300 % 256, 128, 7}}));
    // The section name is looked up regardless of letter case.
    const auto settings = LoadInterfaceSettings(strIni, "setting-en");
    EXPECT_EQ(settings.captions, captions);
    EXPECT_EQ(settings.skinName, "Dark Blue");
    // The red component is stored as text, here "44".
    EXPECT_EQ(settings.redText, "44");
    EXPECT_EQ(uiTextColorFrom(settings), (UiTextColor{44, 128, 7}));
}

// The section must hold exactly Item1..Item12 followed by the mode-B keys Item13..Item123, with
// nothing else.
TEST_F(StrIniTest, OnlyThe24CaptionKeysAreWrittenInOrder) {
    ASSERT_FALSE(SaveCaptions(strIni, "Setting-EN", numberedCaptions("")));
    ProfileDocument document;
    ASSERT_FALSE(readProfileFile(strIni, document));
    std::vector<std::string> keys;
    for (const auto& entry : document.entries("Setting-EN")) keys.push_back(entry.key);
    std::vector<std::string> expected;
    for (std::size_t b = 0; b < kButtonCount; ++b) expected.push_back(captionKey(0, b));
    for (std::size_t b = 0; b < kButtonCount; ++b) expected.push_back(captionKey(1, b));
    EXPECT_EQ(keys, expected);
}

TEST_F(StrIniTest, ChineseCaptionsRoundTripByteIdentical) {
    const auto catalogue = ApplyCatalogue(LanguageId::CHT);
    auto captions = defaultCaptions(catalogue);
    // Mode-B captions gain a custom text, and a caption with blanks at both ends is included, to
    // be sure they survive the round trip.
    captions.modeB[3] = std::string(catalogue.text(TextRow::SingleKey)) + "-Num 1";
    captions.modeB[4] = "  前後空白  ";
    // The catalogue's caption section is the one read back below as "Setting-CHT".
    ASSERT_FALSE(SaveCaptions(strIni, catalogue.captionSection(), captions));
    EXPECT_EQ(LoadInterfaceSettings(strIni, "Setting-CHT").captions, captions);
    const auto bytes = test::readBytes(strIni);
    // The file must start without a byte-order mark.
    EXPECT_FALSE(bytes.size() >= 3 && bytes[0] == 0xEF);  // no byte-order mark
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("Item1=左鍵\n"), std::string::npos);  // UTF-8 on disk
}

// A caption that is not UTF-8 never reaches the file: the save is refused and the file stays.
TEST_F(StrIniTest, ACaptionThatIsNotUtf8IsRefusedAndTheFileKept) {
    ASSERT_FALSE(SaveCaptions(strIni, "Setting-EN", numberedCaptions("")));
    const auto before = test::readBytes(strIni);
    auto captions = numberedCaptions("");
    // A lone 0xE9 byte is not valid UTF-8.
    captions.modeB[7] = "Caf\xE9";
    // The whole save is refused, not just the bad caption, so the bytes on disk stay exactly as
    // before.
    EXPECT_EQ(SaveCaptions(strIni, "Setting-EN", captions), std::errc::illegal_byte_sequence);
    EXPECT_EQ(test::readBytes(strIni), before);
}

TEST_F(StrIniTest, CaptionsOfOneLanguageLeaveTheOthersUntouched) {
    // The hand-written file has the language key, another language's section and a comment; all of
    // it must survive byte for byte.
    const std::string handEdited = "[Skins]\nLan=CHS\n[Setting-EN]\nItem1=Mine\n; keep me\n";
    test::writeBytes(strIni, {handEdited.begin(), handEdited.end()});
    const auto language = ReadLanguage(strIni);
    ASSERT_EQ(language, LanguageId::CHS);
    const auto catalogue = ApplyCatalogue(language);
    ASSERT_FALSE(SaveCaptions(strIni, catalogue.captionSection(), numberedCaptions("c")));
    const auto bytes = test::readBytes(strIni);
    const std::string text(bytes.begin(), bytes.end());
    // The new section is appended after the untouched original text.
    EXPECT_TRUE(text.starts_with(handEdited + "[Setting-CHS]\n"));
    EXPECT_EQ(LoadInterfaceSettings(strIni, "Setting-EN").captions.modeA[0], "Mine");
}

TEST_F(StrIniTest, FirstRunRewritesAll24CaptionsWithTheDefaults) {
    // Old numbered captions are put in place first so the defaults must overwrite them.
    ASSERT_FALSE(SaveCaptions(strIni, "Setting-CHS", numberedCaptions("old")));
    const auto catalogue = ApplyCatalogue(LanguageId::CHS);
    ASSERT_FALSE(SaveCaptions(strIni, catalogue.captionSection(), defaultCaptions(catalogue)));
    const auto captions = LoadInterfaceSettings(strIni, "Setting-CHS").captions;
    // Both modes receive the same twelve default texts.
    const CaptionSet expected = {"左键",   "右键",     "中键",     "前进方向键", "后退方向键", "DPI Loop",
                                 "火力键", "按键关闭", "按键关闭", "按键关闭",   "按键关闭",   "按键关闭"};
    EXPECT_EQ(captions.modeA, expected);
    EXPECT_EQ(captions.modeB, expected);
}

}  // namespace
}  // namespace tarvik
