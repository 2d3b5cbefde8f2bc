// The single-key dialog, drawn from "/single-key.png".
#include "buttons/qt/SingleKeyDialog.h"

#include <QLabel>

#include "ui/TextCatalogue.h"
#include "ui/qt/SurfaceScale.h"

namespace tarvik {

bool closesDialog(const ui::KeyStroke& stroke) {
    return stroke.press && (stroke.name == "Enter" || stroke.name == "Num Enter" || stroke.name == "Esc");
}

SingleKeyDialog::SingleKeyDialog(ui::DialogSkin setup, QWidget* owner)
    : SkinnedDialog(setup, "/single-key.png", "Single Key Dialog Load background image failed!!!", owner),
      arming_(false) {
    setWindowTitle(ui::toQString(TextCatalogue(language()).text(TextRow::SingleKey)));
    if (!hasContent()) return;  // no controls and no capture
    {
        const auto dc = paintScope();
        drawTextCaption(dc->painter(), layout::kSingleKeyPrompt, dialogText(DialogText::SingleKeyPrompt, language()));
    }
    nameDisplay_ = std::make_unique<QLabel>(this);
    ui::placeOnSurface(*nameDisplay_, ui::toQRect(layout::kSingleKeyName));
    nameDisplay_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    nameDisplay_->setAlignment(Qt::AlignCenter);
    nameDisplay_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui::showOnlyThroughRows(*nameDisplay_);  // the name box's row names the key
    capture_ = std::make_unique<ui::KeyCapture>([this](const ui::KeyStroke& stroke) { return onKey(stroke); });
    if (!openedFromKeyboard()) arming_.armNow();
}

SingleKeyDialog::~SingleKeyDialog() = default;

std::optional<std::string> SingleKeyDialog::confirmedName() const {
    if (!confirmed()) return std::nullopt;
    return capturedName_;
}

// The name box is the first focus stop: from the keyboard, Space on it waits for the key.
std::vector<ui::ControlRow> SingleKeyDialog::dialogControls() {
    ui::ControlRow row;
    row.rect = layout::kSingleKeyName;
    row.role = ui::ControlRole::PushButton;  // pressed, it waits for the key
    row.name = capturedName_.empty() ? ui::toQString(dialogText(DialogText::SingleKeyPrompt, language()))
                                     : ui::toQString(capturedName_);
    row.description = ui::toQString(dialogText(DialogText::PressKeyHint, language()));
    row.press = [this] { arming_.arm(); };
    return {row};
}

bool SingleKeyDialog::onKey(const ui::KeyStroke& stroke) {
    // Unarmed, Tab, Enter and Esc work the dialog until Space on the name box arms it again.
    const bool onName = focusChain().focused() == 0;
    if (!arming_.armed()) {
        if (!onName || !stroke.press || stroke.name != "Space") return false;
        arming_.arm();
        return true;
    }
    if (!arming_.takes(stroke)) return false;
    // Presses and releases alike: the name left is that of the last key event.
    capturedName_ = std::string(stroke.name);
    // "Left Windows" is wider than the box: a smaller font rather than a name cut at both ends.
    const QString name = ui::toQString(stroke.name);
    nameDisplay_->setFont(ui::fittedFont(textFont(), nameDisplay_->contentsRect().adjusted(2, 0, -2, 0), name,
                                         Qt::AlignCenter | Qt::TextSingleLine));
    nameDisplay_->setText(name);
    refreshControls();                      // the name box's accessible name is the key taken
    if (openedFromKeyboard()) return true;  // Tab, Enter and Esc too: they are the key wanted
    const bool windowsKey = stroke.name == "Left Windows" || stroke.name == "Right Windows";
    return windowsKey || closesDialog(stroke);
}

}  // namespace tarvik
