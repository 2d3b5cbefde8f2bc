// The combo-key dialog, drawn from "/combo-key.png".
#include "buttons/qt/ComboKeyDialog.h"

#include <QLineEdit>

#include "buttons/KeyCodes.h"
#include "buttons/qt/SingleKeyDialog.h"
#include "ui/TextCatalogue.h"
#include "ui/qt/SurfaceScale.h"

namespace tarvik {
namespace {

// The eight modifiers in bit order, which is the list order; no empty entry, so a modifier
// once chosen can be changed but not removed.
std::vector<QString> modifierEntries() {
    std::vector<QString> names;
    for (int bit = 0; bit < 8; ++bit)
        names.push_back(ui::toQString(modifierNameFromBit(static_cast<std::uint8_t>(1u << bit))));
    return names;
}

}  // namespace

ComboKeyDialog::ComboKeyDialog(ui::DialogSkin setup, QWidget* owner)
    : SkinnedDialog(setup, "/combo-key.png", "Combo Dialog Load background image failed!!!", owner),
      arming_(!openedFromKeyboard()) {
    setWindowTitle(ui::toQString(TextCatalogue(language()).text(TextRow::ComboKey)));
    if (!hasContent()) return;
    setFocusPolicy(Qt::StrongFocus);  // the dialog itself holds the focus until a field is clicked
    modifiers_ = &addChooser(layout::kTopChooserName, layout::kTopChooserBox, layout::kComboModifierList,
                             modifierEntries, ui::toQString(dialogText(DialogText::ComboModifierLabel, language())));
    modifiers_->onOpenChanged = [this](bool open) {
        key1_->setEnabled(!open);
        key2_->setEnabled(!open);
        if (open) setFocus();
    };
    modifiers_->onChosen = [this](int index, const QString& name) {
        modifierIndex_ = index;
        keys_.modifierName = name.toStdString();
    };
    key1_ = makeKeyField(layout::kComboKey1);
    key2_ = makeKeyField(layout::kComboKey2);
    setFocus();
    capture_ = std::make_unique<ui::KeyCapture>([this](const ui::KeyStroke& stroke) { return onKey(stroke); });
}

ComboKeyDialog::~ComboKeyDialog() = default;

std::unique_ptr<QLineEdit> ComboKeyDialog::makeKeyField(layout::Rect place) {
    auto field = std::make_unique<QLineEdit>(this);
    ui::placeOnSurface(*field, ui::toQRect(place));
    field->setAlignment(Qt::AlignCenter);
    field->setFrame(false);
    field->setReadOnly(true);  // it shows a key name, it is not typed into
    field->setFocusPolicy(Qt::ClickFocus);
    return field;
}

std::optional<ComboKeys> ComboKeyDialog::confirmedKeys() const {
    if (!confirmed()) return std::nullopt;
    return keys_;
}

std::vector<ui::ControlRow> ComboKeyDialog::dialogControls() {
    if (!hasContent()) return {};  // an empty dialog has only OK, Cancel and close
    const QString key = ui::toQString(dialogText(DialogText::ComboKeyLabel, language()));
    const QString hint = ui::toQString(dialogText(DialogText::PressKeyHint, language()));
    std::vector<ui::ControlRow> rows{widgetRow(*key1_, key.arg(1)), widgetRow(*key2_, key.arg(2))};
    for (ui::ControlRow& row : rows) row.widget->setAccessibleDescription(hint);
    return rows;
}

bool ComboKeyDialog::onKey(const ui::KeyStroke& stroke) {
    QWidget* focus = focusWidget();  // the dialog's own: keys for other windows change nothing
    std::string* target = focus == key1_.get() ? &keys_.key1Name : focus == key2_.get() ? &keys_.key2Name : nullptr;
    if (!arming_.always()) {
        // From the keyboard: Tab, Enter and Esc work the dialog until Space on a field arms it.
        if (!target) return false;
        if (!arming_.armed() && stroke.press && stroke.name == "Space") {
            arming_.arm();
            return true;
        }
        if (!arming_.takes(stroke)) return false;
    }
    if (!target) return closesDialog(stroke);
    // The whole text is replaced at every event, so after a release the field shows the
    // name. The key is the field's content: it neither edits the field nor moves the focus.
    *target = std::string(stroke.name);
    static_cast<QLineEdit*>(focus)->setText(ui::toQString(stroke.name));
    return true;
}

}  // namespace tarvik
