// The delay dialog, drawn from "/delay-time.png".
#include "macros/qt/DelayDialog.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "ui/DecimalField.h"
#include "ui/TextCatalogue.h"
#include "ui/qt/SurfaceScale.h"

namespace tarvik {

// The captions are painted into the skin once, before the field exists. Without the background
// image the constructor stops after the title, so field_ stays null and dialogControls gives no
// rows.
DelayDialog::DelayDialog(ui::DialogSkin setup, QWidget* owner)
    : SkinnedDialog(setup, "/delay-time.png", "DelayTime Dialog Load background image failed!!!", owner) {
    setWindowTitle(ui::toQString(dialogText(DialogText::DelayPrompt, language())));
    if (!hasContent()) return;
    {
        const auto dc = paintScope();
        drawTextCaption(dc->painter(), layout::kDelayPrompt, dialogText(DialogText::DelayPrompt, language()));
        drawTextCaption(dc->painter(), layout::kDelayRange, dialogText(DialogText::DelayRange, language()));
    }
    field_ = std::make_unique<QLineEdit>(this);
    ui::placeOnSurface(*field_, ui::toQRect(layout::kDelayEntry));
    field_->setAlignment(Qt::AlignCenter);
    // The pattern lets through only digits, or nothing at all, so readDecimalField only ever sees
    // a run of digits or an empty text.
    field_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), field_.get()));
    // Each edit rewrites both members of entry_, so the typed text and its value always describe
    // the same input.
    QObject::connect(field_.get(), &QLineEdit::textChanged, this, [this](const QString& text) {
        entry_.delayText = text.toStdString();
        entry_.delayValue = readDecimalField(entry_.delayText);
    });
    field_->setFocus();  // type the number, Enter confirms
}

DelayDialog::~DelayDialog() = default;

std::vector<ui::ControlRow> DelayDialog::dialogControls() {
    if (!field_) return {};
    return {widgetRow(*field_, ui::toQString(dialogText(DialogText::DelayPrompt, language())))};
}

// After Cancel or close nothing is returned, even if something was typed; entry() still shows it.
std::optional<DelayEntry> DelayDialog::confirmedEntry() const {
    if (!confirmed()) return std::nullopt;
    return entry_;
}

}  // namespace tarvik
