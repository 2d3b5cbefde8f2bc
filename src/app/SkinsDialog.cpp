// The skins dialog, drawn from "/skins.png" of the active skin.
#include "app/SkinsDialog.h"

#include <QPainter>

#include <algorithm>

#include "base/FileNames.h"
#include "ui/TextCatalogue.h"

namespace tarvik {
namespace {

platform::Rgb toRgb(ui::Color c) { return {c.red, c.green, c.blue}; }

std::vector<QString> skinEntries(const std::filesystem::path& root) {
    std::vector<QString> entries;
    for (const std::string& name : listSkinFolders(root)) entries.push_back(QString::fromStdString(name));
    return entries;
}

}  // namespace

std::vector<std::string> listSkinFolders(const std::filesystem::path& root) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root, ec))
        if (entry.is_directory(ec)) names.push_back(utf8Of(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

SkinsDialog::SkinsDialog(ui::SkinState& skin, const ShellData& data, SkinChoice current, platform::ColorChooser& colors,
                         platform::MessageBox& messages, QWidget* owner)
    : SkinnedDialog({skin, data.language(), messages}, "/skins.png", "Skins Dialog Load background image failed!!!",
                    owner),
      data_(data),
      choice_(std::move(current)),
      colors_(colors) {
    setWindowTitle(ui::toQString(dialogText(DialogText::SkinsButton, language())));
    // Without its background the dialog still lists the skins and takes a color: choosing
    // another skin is how the user gets away from a broken one.
    // A first run names no skin, yet one is shown: the default, or what the folder offers.
    const std::filesystem::path inUse = data_.skinFolder(choice_.name);
    if (inUse != data_.skinsRoot() && inUse != data_.skinsRoot() / pathFromUtf8(choice_.name))
        choice_.name = utf8Of(inUse.filename());
    drawPrompt();
    list_ = &addChooser(
        layout::kChoiceName, layout::kChoiceBox, layout::kSkinsList, [this] { return skinEntries(data_.skinsRoot()); },
        ui::toQString(dialogText(DialogText::SkinsButton, language())));
    list_->show(QString::fromStdString(choice_.name));
    list_->onChosen = [this](int, const QString& text) { chooseFolder(text.toStdString()); };
}

SkinsDialog::~SkinsDialog() = default;

void SkinsDialog::drawPrompt() {
    const auto dc = paintScope();
    ui::drawLabel(dc->painter(), layout::kSkinsPrompt, ui::toQString(dialogText(DialogText::SkinsPrompt, language())),
                  textFont(), skin().textColor);
    drawSwatch(dc->painter());
}

void SkinsDialog::drawSwatch(QPainter& painter) {
    const auto& c = choice_.textColor;
    painter.fillRect(ui::toQRect(layout::kSkinsSwatch), QColor(c.red, c.green, c.blue));
}

ui::SkinColors SkinsDialog::chosenSkinColors() const { return ui::loadSkinColors(data_.skinFolder(choice_.name)); }

void SkinsDialog::chooseFolder(const std::string& name) {
    // A text color left at the old skin's default follows to the new skin's default, which is
    // the one made to read on it.
    const bool wasDefault = choice_.textColor == toRgb(chosenSkinColors().text);
    // Look the folder up again by its exact name: it may have gone since the list was filled.
    std::error_code ec;
    if (std::filesystem::is_directory(data_.skinsRoot() / pathFromUtf8(name), ec)) choice_.name = name;
    list_->show(QString::fromStdString(choice_.name));
    if (!wasDefault) return;
    choice_.textColor = toRgb(chosenSkinColors().text);
    const auto dc = paintScope();
    drawSwatch(dc->painter());
}

// The color swatch, after the skin list.
std::vector<ui::ControlRow> SkinsDialog::dialogControls() {
    ui::ControlRow row;
    const layout::Rect swatch = layout::kSkinsSwatch;
    row.rect = swatch;
    row.role = ui::ControlRole::PushButton;
    row.name = ui::toQString(dialogText(DialogText::SkinsPrompt, language()));
    const auto& c = choice_.textColor;
    row.description = QColor(c.red, c.green, c.blue).name();
    row.press = [this] { chooseColor(); };
    return {row};
}

void SkinsDialog::chooseColor() {
    if (std::optional<platform::Rgb> color = colors_.choose(choice_.textColor)) {
        choice_.textColor = *color;
        {
            const auto dc = paintScope();
            drawSwatch(dc->painter());
        }
        // Texts stay readable whatever the color; the user hears why some look different.
        if (!ui::readsEverywhere(chosenSkinColors(), QColor(color->red, color->green, color->blue)))
            messages().show(std::string(dialogText(DialogText::ColorHardToRead, language())), "");
    }
}

}  // namespace tarvik
