// Data files of the windowed program.
#include "session/AppData.h"

#include "base/FileNames.h"
#include "base/ProfileFile.h"
#include "ui/Language.h"
#include "ui/TextContrast.h"

namespace tarvik {

AppData::AppData(DataPaths paths, std::filesystem::path skinsRoot)
    : paths_(std::move(paths)), skinsRoot_(std::move(skinsRoot)) {
    config_.path = paths_.configBin;
}

void AppData::loadRecords(RecordPair& records) {
    LoadConfig(config_, records.current, *sink_);
    records.commit();
}

std::error_code AppData::saveConfig(const ConfigRecord& record) { return SaveConfig(config_, record, *sink_); }

void AppData::loadLanguage() { catalogue_ = ApplyCatalogue(ReadLanguage(paths_.strIni)); }

SkinChoice AppData::loadInterfaceSettings() {
    settings_ = LoadInterfaceSettings(paths_.strIni, catalogue_.captionSection());
    // A file that names no color at all (first run, no "str.ini") takes the skin's own default:
    // reading the three missing values as 0 would draw black text on the dark skins.
    const bool noColor = settings_.redText.empty() && settings_.greenText.empty() && settings_.blueText.empty();
    if (noColor) {
        const ui::Color text = ui::loadSkinColors(skinFolder(settings_.skinName)).text;
        return {settings_.skinName, {text.red, text.green, text.blue}};
    }
    const UiTextColor color = uiTextColorFrom(settings_);
    return {settings_.skinName, {color.red, color.green, color.blue}};
}

void AppData::reloadInterfaceSettings() { loadInterfaceSettings(); }

void AppData::saveSkinChoice(const SkinChoice& choice) {
    const SkinSettings skin{choice.name, {choice.textColor.red, choice.textColor.green, choice.textColor.blue}};
    if (std::error_code ec = SaveSkinSettings(paths_.strIni, skin))
        sink_->message("Could not save the skin to " + utf8Of(paths_.strIni) + ": " + ec.message() +
                           ". Check that the folder is writable.",
                       "Warning");
}

void AppData::saveCaptions(const Captions& captions) {
    settings_.captions = captions;
    if (std::error_code ec = SaveCaptions(paths_.strIni, catalogue_.captionSection(), captions))
        sink_->message("Could not save the button captions to " + utf8Of(paths_.strIni) + ": " + ec.message() +
                           ". Check that the folder is writable.",
                       "Warning");
}

std::string AppData::text(TextRow row) const { return std::string(catalogue_.text(row)); }

LanguageFonts AppData::fonts() const { return languageFonts(catalogue_.language()); }

std::filesystem::path AppData::skinFolderHint() const {
    return skinFolder(readProfileString(paths_.strIni, "Skins", "Path"));
}

std::filesystem::path AppData::skinFolder(const std::string& name) const {
    std::error_code ec;
    // A name that leaves the skins folder ("..", "/etc", and on Windows "..\\x" or "C:x") is no
    // skin of ours: only one plain name of a folder in it is.
    const std::filesystem::path skin = pathFromUtf8(name);
    const bool plainName =
        !name.empty() && !skin.has_root_path() && skin == skin.filename() && name != "." && name != "..";
    if (plainName && std::filesystem::is_directory(skinsRoot_ / skin, ec)) return skinsRoot_ / skin;
    const std::filesystem::path fallback = pathFromUtf8(kDefaultSkin);
    if (std::filesystem::is_directory(skinsRoot_ / fallback, ec)) return skinsRoot_ / fallback;
    return skinsRoot_;
}

}  // namespace tarvik
