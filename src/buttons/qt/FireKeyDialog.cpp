// The fire-key dialog, drawn from "/fire-key.png".
#include "buttons/qt/FireKeyDialog.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

#include "buttons/ChoiceTables.h"
#include "ui/DecimalField.h"
#include "ui/TextCatalogue.h"
#include "ui/qt/SurfaceScale.h"

namespace tarvik {
namespace {

// Inset on every side of the notes panel; on the left, kNotesAccent is added to it (see area
// below).
constexpr int kNotesPadding = 8;
constexpr int kNotesAccent = 6;  // the art's accent bar at the panel's left edge

// The entries are taken from fireKeyItems() as they are, without the dialog's language.
std::vector<QString> fireEntries() {
    std::vector<QString> entries;
    for (const std::string_view item : fireKeyItems()) entries.push_back(ui::toQString(item));
    return entries;
}

}  // namespace

FireKeyDialog::FireKeyDialog(ui::DialogSkin setup, QWidget* owner)
    : SkinnedDialog(setup, "/fire-key.png", "FireKey Dialog Load background image failed!!!", owner) {
    setWindowTitle(ui::toQString(TextCatalogue(language()).text(TextRow::FireKey)));
    // Returning here leaves chooser_, speed_ and count_ null, which is why dialogControls checks
    // hasContent before it dereferences them.
    if (!hasContent()) return;  // OK then returns the initial values
    drawTexts();
    chooser_ = &addChooser(layout::kTopChooserName, layout::kTopChooserBox, layout::kFireList, fireEntries,
                           ui::toQString(dialogText(DialogText::FireChoiceLabel, language())));
    chooser_->show(ui::toQString(choice_.chosenText));
    chooser_->onOpenChanged = [this](bool open) {
        speed_->setEnabled(!open);
        count_->setEnabled(!open);
        // Moving the focus to the dialog sends FocusOut to the speed field, which runs speedLeft
        // through eventFilter.
        if (open) setFocus();  // a speed being typed is read now, as on any focus change
    };
    chooser_->onChosen = [this](int index, const QString& text) {
        choice_.chosenIndex = index;
        choice_.chosenText = text.toStdString();
    };
    // The two fields are read at different times: the speed when its field loses the focus, and
    // the count on every change to its text.
    speed_ = makeNumberField(layout::kFireSpeed, "32");
    speed_->installEventFilter(this);
    count_ = makeNumberField(layout::kFireCount, "1");
    QObject::connect(count_.get(), &QLineEdit::textChanged, this, [this] { countChanged(); });
}

FireKeyDialog::~FireKeyDialog() = default;

std::unique_ptr<QLineEdit> FireKeyDialog::makeNumberField(layout::Rect place, const char* text) {
    auto field = std::make_unique<QLineEdit>(QString::fromLatin1(text), this);
    ui::placeOnSurface(*field, ui::toQRect(place));
    field->setAlignment(Qt::AlignCenter);
    field->setFrame(false);
    // Accepts digits only, and also the empty text. The validator's parent is the field, so it is
    // destroyed with it.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), field.get()));
    return field;
}

std::vector<ui::ControlRow> FireKeyDialog::dialogControls() {
    if (!hasContent()) return {};  // an empty dialog has only OK, Cancel and close
    const auto label = [this](DialogText id) { return ui::toQString(dialogText(id, language())); };
    return {widgetRow(*speed_, label(DialogText::FireSpeedLabel)),
            widgetRow(*count_, label(DialogText::FireCountLabel))};
}

void FireKeyDialog::drawTexts() {
    const auto dc = paintScope();
    QPainter& painter = dc->painter();
    const auto text = [this](DialogText id) { return dialogText(id, language()); };
    drawTextCaption(painter, layout::kFireSpeedLabel, text(DialogText::FireSpeedLabel));
    drawTextCaption(painter, layout::kFireCountLabel, text(DialogText::FireCountLabel));
    const QString notes = ui::toQString(text(DialogText::FireNotesHeading)) + "\n" +
                          ui::toQString(text(DialogText::FireSpeedNote)) + "\n" +
                          ui::toQString(text(DialogText::FireCountNote));
    // For a 200-wide panel, the text starts 14 in from the left (8 padding plus 6 accent) and ends
    // 8 from the right, leaving 178.
    const QRect area = ui::toQRect(layout::kFireNotes)
                           .adjusted(kNotesPadding + kNotesAccent, kNotesPadding, -kNotesPadding, -kNotesPadding);
    painter.setFont(textFont());
    painter.setPen(skin().textColor);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, notes);
}

std::optional<FireKeyChoice> FireKeyDialog::confirmedChoice() const {
    if (!confirmed()) return std::nullopt;
    return choice_;
}

// closing_ is set before the base closes the dialog, so the FocusOut that arrives during closing
// does not parse the speed again.
void FireKeyDialog::done(int result) {
    // The fields lose the focus as the dialog closes; OK keeps the speed accepted last.
    closing_ = true;
    SkinnedDialog::done(result);
}

bool FireKeyDialog::eventFilter(QObject* watched, QEvent* event) {
    // The event is passed on to the base in every case, so the filter only observes and never
    // consumes.
    if (watched == speed_.get() && event->type() == QEvent::FocusOut && !closing_) speedLeft();
    return SkinnedDialog::eventFilter(watched, event);
}

void FireKeyDialog::speedLeft() {
    // The parsed value is stored even when the text had to be rewritten. If replace is set, the
    // field is given that value so the text and choice_ agree.
    const FieldValue speed = fireSpeedFromText(speed_->text().toStdString());
    choice_.fireSpeedValue = speed.value;
    if (speed.replace) speed_->setText(QString::number(speed.value));
}

void FireKeyDialog::countChanged() {
    const FieldValue count = fireCountFromText(count_->text().toStdString());
    choice_.fireCountValue = count.value;
    // setText emits textChanged, so countChanged runs again on the rewritten text.
    if (count.replace) count_->setText(QString::number(count.value));  // changes again, to 1
}

}  // namespace tarvik
