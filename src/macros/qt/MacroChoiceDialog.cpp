// The macro dialog, drawn from "/macro-key.png".
#include "macros/qt/MacroChoiceDialog.h"

#include <QPainter>

#include "macros/MacroStore.h"
#include "ui/TextCatalogue.h"

namespace tarvik {
namespace {

// Indexed by mode 0-2, while MacroChoice::repeatMode stores mode + 1. Mode 0 is therefore
// repeatMode 1, the default.
constexpr DialogText kRepeatTexts[] = {DialogText::RepeatUntilCountOrKey, DialogText::RepeatUntilKey,
                                       DialogText::RepeatWhileHeld};
// The number of entries in kRepeatTexts; every loop over modes uses this count, so both must
// change together.
constexpr int kModes = 3;
QRect repeatTextRect(int mode) { return ui::toQRect(layout::macroRepeatLabel(mode)); }

// One set of flags is used both for fitting the font and for drawing, so the measured text wraps
// as the drawn one does.
constexpr int kRepeatTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

}  // namespace

MacroChoiceDialog::MacroChoiceDialog(ui::DialogSkin setup, std::filesystem::path recordIni, QWidget* owner)
    : SkinnedDialog(setup, "/macro-key.png", "Macro Key Dialog Load background image failed!!!", owner),
      recordIni_(std::move(recordIni)) {
    setWindowTitle(ui::toQString(TextCatalogue(language()).text(TextRow::MacroKey)));
    if (!hasContent()) return;
    {
        const auto dc = paintScope();
        drawTextCaption(dc->painter(), layout::kMacroPrompt, dialogText(DialogText::MacroPrompt, language()));
        for (int i = 0; i < kModes; ++i) drawRepeatText(dc->painter(), i);
    }
    for (const std::string_view tick : {"/Pane.png", "/PaneMakingTick.png"}) checkImage(tick);
    // The list's entries come from ListMacroNames on every call, so they follow the store as it
    // stands and not as it was at construction.
    chooser_ = &addChooser(
        layout::kChoiceName, layout::kChoiceBox, layout::kMacroChoiceList,
        [this] {
            std::vector<QString> entries;
            for (const std::string& name : ListMacroNames(recordIni_)) entries.push_back(ui::toQString(name));
            return entries;
        },
        ui::toQString(dialogText(DialogText::MacroPrompt, language())));
    // The index is the position in that freshly read list, which is also the slot number - 1.
    chooser_->onChosen = [this](int index, const QString& name) {
        choice_.selectedMacro = index;
        choice_.selectedName = name.toStdString();
    };
    refreshControls();  // the repeat boxes are rows: drawn from here on
}

MacroChoiceDialog::~MacroChoiceDialog() = default;

std::optional<MacroChoice> MacroChoiceDialog::confirmedChoice() const {
    if (!confirmed()) return std::nullopt;
    return choice_;
}

// The three texts share one font: the largest in which each fits its box.
QFont MacroChoiceDialog::repeatFont() const {
    // Each fitting starts from the previous result, so the font that is returned has been fitted
    // to all three texts in turn.
    QFont font = textFont();
    for (int mode = 0; mode < kModes; ++mode)
        font = ui::fittedFont(font, repeatTextRect(mode), ui::toQString(dialogText(kRepeatTexts[mode], language())),
                              kRepeatTextFlags);
    return font;
}

void MacroChoiceDialog::drawRepeatText(QPainter& painter, int mode) {
    // Every drawn mode computes the same shared font, so all three texts appear in one size.
    painter.setFont(repeatFont());
    painter.setPen(skin().textColor);
    painter.drawText(repeatTextRect(mode), kRepeatTextFlags, ui::toQString(dialogText(kRepeatTexts[mode], language())));
}

// The three repeat modes, one of them ticked.
std::vector<ui::ControlRow> MacroChoiceDialog::dialogControls() {
    // All three rows share radio group 1. A row shows ticked when repeatMode == i + 1, so the
    // default repeatMode 1 ticks row 0.
    std::vector<ui::ControlRow> rows;
    for (int i = 0; i < kModes; ++i) {
        ui::ControlRow row;
        row.id = QStringLiteral("repeat.%1").arg(i);
        row.rect = layout::macroRepeatBox(i);
        // Without the background image the rows keep their default look, but they still act as
        // radio buttons.
        if (hasContent()) row.look.kind = ui::RowLook::Kind::TickBox;
        row.role = ui::ControlRole::RadioButton;
        row.group = 1;
        row.name = ui::toQString(dialogText(kRepeatTexts[i], language()));
        row.press = [this, i] { repeatChosen(i); };
        row.checked = [this, i] { return std::optional<bool>(choice_.repeatMode == i + 1); };
        rows.push_back(std::move(row));
    }
    return rows;
}

void MacroChoiceDialog::repeatChosen(int mode) {
    // Without the image a press changes nothing. Pressing the mode that is already chosen is also
    // ignored.
    if (!hasContent() || choice_.repeatMode == mode + 1) return;
    choice_.repeatMode = mode + 1;
}

}  // namespace tarvik
