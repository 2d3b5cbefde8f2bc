// The multimedia dialog ("/media-key.png") and the Windows-function dialog ("/windows-key.png").
#include "buttons/qt/ChoiceDialogs.h"

#include "ui/TextCatalogue.h"

namespace tarvik {
namespace {}  // namespace

ListChoiceDialog::ListChoiceDialog(ui::DialogSkin setup, std::string_view background, std::string_view failureCaption,
                                   std::span<const ChoiceText> items, layout::Rect list, QWidget* owner)
    : SkinnedDialog(setup, background, failureCaption, owner) {
    const LanguageId lang = language();
    // Set before the hasContent check, so a dialog whose background failed still returns item 0's
    // text on OK. Because front() is read, items must not be empty.
    choice_.chosenText = std::string(choiceTextIn(items.front(), lang));  // what OK returns untouched
    if (!hasContent()) return;
    // chooser_ stays null when there is no content, so chooser() must not be called on such a
    // dialog.
    chooser_ = &addChooser(
        layout::kChoiceName, layout::kChoiceBox, list,
        [items, lang] {
            // Entries are built from the same items in the same language as chosenText, so entry 0
            // matches the text shown at start.
            std::vector<QString> entries;
            for (const ChoiceText& item : items) entries.push_back(ui::toQString(choiceTextIn(item, lang)));
            return entries;
        },
        ui::toQString(dialogText(DialogText::ChoiceLabel, lang)));
    chooser_->show(ui::toQString(choice_.chosenText));
    // Index and text are replaced together, so choice_ always names one item.
    chooser_->onChosen = [this](int index, const QString& text) { choice_ = {index, text.toStdString()}; };
}

ListChoiceDialog::~ListChoiceDialog() = default;

std::optional<ListChoice> ListChoiceDialog::confirmedChoice() const {
    if (!confirmed()) return std::nullopt;
    return choice_;
}

MediaKeyDialog::MediaKeyDialog(ui::DialogSkin setup, QWidget* owner)
    : ListChoiceDialog(setup, "/media-key.png", "Media Dialog Load background image failed!!!", mediaItems(),
                       layout::kMediaList, owner) {
    // The title is set even when the background failed, because it comes after the base
    // constructor and before any content check.
    setWindowTitle(ui::toQString(TextCatalogue(language()).text(TextRow::Multimedia)));
}

WindowsKeyDialog::WindowsKeyDialog(ui::DialogSkin setup, QWidget* owner)
    : ListChoiceDialog(setup, "/windows-key.png", "Windows Dialog Load background image failed!!!", windowsItems(),
                       layout::kWindowsList, owner) {
    setWindowTitle(ui::toQString(TextCatalogue(language()).text(TextRow::Windows)));
}

}  // namespace tarvik
