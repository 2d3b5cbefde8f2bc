// Reading and writing the interface settings of "str.ini".
#include "settings/InterfaceSettings.h"

#include <algorithm>

#include "base/ProfileFile.h"
#include "base/Text.h"
#include "ui/TextCatalogue.h"

namespace tarvik {
namespace {

// Both LoadInterfaceSettings and SaveSkinSettings use this section for the skin folder name and
// the three text color components.
constexpr std::string_view kSkins = "Skins";

// Fills mode A before mode B. Each button's key comes from captionKey, so load and SaveCaptions
// address the same twenty-four keys.
void readCaptions(const ProfileDocument& document, std::string_view section, Captions& captions) {
    for (std::size_t b = 0; b < kButtonCount; ++b) {
        captions.modeA[b] = document.value(section, captionKey(0, b));
    }
    for (std::size_t b = 0; b < kButtonCount; ++b) {
        captions.modeB[b] = document.value(section, captionKey(1, b));
    }
}

}  // namespace

// Mode 0 gives "Item" plus the 1-based button number, and any other mode appends "3". For example,
// button 0 gives "Item1" or "Item13", and button 11 gives "Item12" or "Item123". No mode B key
// equals a mode A key.
std::string captionKey(int mode, std::size_t button) {
    return "Item" + std::to_string(button + 1) + (mode == 0 ? "" : "3");
}

std::uint8_t colorComponentFromText(std::string_view text) {
    // The value is cast to unsigned and only its low byte is kept. For example, "300" gives 300 &
    // 0xFF = 44.
    return static_cast<std::uint8_t>(static_cast<unsigned>(leadingInteger(text)) & 0xFFU);
}

UiTextColor uiTextColorFrom(const InterfaceSettings& settings) {
    return {colorComponentFromText(settings.redText), colorComponentFromText(settings.greenText),
            colorComponentFromText(settings.blueText)};
}

InterfaceSettings LoadInterfaceSettings(const std::filesystem::path& strIni, std::string_view captionSection) {
    ProfileDocument document;
    InterfaceSettings settings;
    // A failed read returns the default settings, whose texts are all empty, without touching the
    // captions or colors.
    if (readProfileFile(strIni, document)) {
        return settings;  // an unreadable file reads as an empty one
    }
    readCaptions(document, captionSection, settings.captions);
    settings.redText = document.value(kSkins, "RColor");
    settings.greenText = document.value(kSkins, "GColor");
    settings.blueText = document.value(kSkins, "BColor");
    settings.skinName = document.value(kSkins, "Path");
    return settings;
}

std::error_code SaveCaptions(const std::filesystem::path& strIni, std::string_view captionSection,
                             const Captions& captions) {
    // The window draws these lines as UTF-8 and export writes them into JSON: other bytes
    // never reach the file.
    const auto utf8 = [](const CaptionSet& set) { return std::ranges::all_of(set, isValidUtf8); };
    // Every caption is checked before editProfileFile is called, so a single refused caption means
    // nothing is written.
    if (!utf8(captions.modeA) || !utf8(captions.modeB)) return std::make_error_code(std::errc::illegal_byte_sequence);
    return editProfileFile(strIni, [&](ProfileDocument& document) {
        for (std::size_t b = 0; b < kButtonCount; ++b) {
            document.setValue(captionSection, captionKey(0, b), captions.modeA[b]);
        }
        for (std::size_t b = 0; b < kButtonCount; ++b) {
            document.setValue(captionSection, captionKey(1, b), captions.modeB[b]);
        }
    });
}

std::error_code SaveSkinSettings(const std::filesystem::path& strIni, const SkinSettings& skin) {
    return editProfileFile(strIni, [&](ProfileDocument& document) {
        // The components are stored as decimal text so colorComponentFromText can read them back.
        // For example, green 255 is written as "255".
        document.setValue(kSkins, "RColor", std::to_string(skin.color.red));
        document.setValue(kSkins, "GColor", std::to_string(skin.color.green));
        document.setValue(kSkins, "BColor", std::to_string(skin.color.blue));
        document.setValue(kSkins, "Path", skin.skinName);
    });
}

Captions defaultCaptions(const TextCatalogue& catalogue) {
    // Array position is the button index: index 5 is "DPI Loop", index 6 is the fire key, and
    // indexes 7 to 11 are Key Off.
    const CaptionSet set = {
        std::string(catalogue.text(TextRow::LeftClick)), std::string(catalogue.text(TextRow::RightClick)),
        std::string(catalogue.text(TextRow::MidClick)),  std::string(catalogue.text(TextRow::Forward)),
        std::string(catalogue.text(TextRow::Backward)),  std::string("DPI Loop"),
        std::string(catalogue.text(TextRow::FireKey)),   std::string(catalogue.text(TextRow::KeyOff)),
        std::string(catalogue.text(TextRow::KeyOff)),    std::string(catalogue.text(TextRow::KeyOff)),
        std::string(catalogue.text(TextRow::KeyOff)),    std::string(catalogue.text(TextRow::KeyOff)),
    };
    // The same set is copied into both modes.
    return {set, set};
}

}  // namespace tarvik
