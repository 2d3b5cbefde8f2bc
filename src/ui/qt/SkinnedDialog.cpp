// The skinned dialog base and the chooser box.
#include "ui/qt/SkinnedDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

#include "base/FileNames.h"
#include "ui/Fonts.h"
#include "ui/TextCatalogue.h"
#include "ui/qt/SkinCanvas.h"
#include "ui/qt/SurfaceScale.h"

namespace tarvik::ui {
namespace {

// Edit fields, list boxes and sunken name boxes of every dialog: white on 0x282828.
const char* const kControlStyle =
    "QLabel, QLineEdit, QListWidget { color: white; background-color: rgb(40, 40, 40); }"
    "QLineEdit:disabled { color: rgb(160, 160, 160); }";

constexpr int kListPadding = 12;  // an item's side margins and the list's frame

QImage emptyCanvas() {
    QImage canvas(layout::kDialog.width, layout::kDialog.height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(QColor(0x28, 0x28, 0x28));
    return canvas;
}

}  // namespace

QFont dialogFont(LanguageId language) { return toQFont(languageFonts(language).text); }

SkinnedDialog::SkinnedDialog(DialogSkin setup, std::string_view background, std::string_view failureCaption,
                             QWidget* owner)
    : SkinnedSurface(setup.skin, owner, Qt::Dialog | Qt::FramelessWindowHint),
      language_(setup.language),
      messages_(setup.messages),
      font_(dialogFont(setup.language)),
      fromKeyboard_(KeyboardAction::active()) {
    setModal(true);
    adoptControlAccessibility(*this);
    setFont(font_);
    setStyleSheet(kControlStyle);
    std::filesystem::path file = skin().folder;
    file += pathFromUtf8(background);
    if (const QImage* image = skin().cache.get(file)) {
        setCanvas(image->convertToFormat(QImage::Format_ARGB32_Premultiplied));
        setArt(std::string(background));  // under a row drawn again
        hasContent_ = true;
    } else {
        messages_.show("error", std::string(failureCaption));
        setCanvas(emptyCanvas());
    }
    sizeToCanvas();
    if (!hasContent_) return;
    // The button images: one that cannot be loaded leaves its button as text only.
    for (const std::string_view name :
         {"/button-close-normal.png", "/button-close-over.png", "/button-normal.png", "/button-over.png"})
        checkImage(name);
    const auto dc = paintScope();
    paintRows(frameRows(), dc->painter());
}

QString SkinnedDialog::frameRowId(int region) {
    switch (region) {
    case kClose: return QStringLiteral("close");
    case kOk: return QStringLiteral("ok");
    case kCancel: return QStringLiteral("cancel");
    default: return {};
    }
}

// In reading order: OK, Cancel, close. An empty dialog draws nothing; its buttons only answer clicks.
std::vector<ControlRow> SkinnedDialog::frameRows() {
    struct Frame {
        int region;
        layout::Rect rect;
        const char *normal, *over;
    };
    const Frame frames[] = {{kOk, layout::kDialogOk, "/button-normal.png", "/button-over.png"},
                            {kCancel, layout::kDialogCancel, "/button-normal.png", "/button-over.png"},
                            {kClose, layout::kDialogClose, "/button-close-normal.png", "/button-close-over.png"}};
    std::vector<ControlRow> rows;
    for (const Frame& frame : frames) {
        ControlRow row;
        row.id = frameRowId(frame.region);
        row.rect = frame.rect;
        row.role = ControlRole::PushButton;
        const QString caption = frame.region == kOk       ? toQString(dialogText(DialogText::Ok, language_))
                                : frame.region == kCancel ? toQString(dialogText(DialogText::Cancel, language_))
                                                          : QString();
        row.name = frame.region == kClose ? toQString(dialogText(DialogText::CloseButton, language_)) : caption;
        if (hasContent_) row.look = {RowLook::Kind::ImageButton, frame.normal, frame.over, caption, {}, true};
        row.press = [this, region = frame.region] {
            if (region == kOk) accept();
            else reject();
        };
        rows.push_back(std::move(row));
    }
    return rows;
}

ControlRow SkinnedDialog::widgetRow(QWidget& widget, const QString& name) {
    widget.setAccessibleName(name);
    widget.setFocusPolicy(Qt::StrongFocus);
    ControlRow row;
    const QRect place = widget.geometry();
    row.rect = {place.left(), place.top(), place.right() + 1, place.bottom() + 1};
    row.role = ControlRole::Text;
    row.name = name;
    row.widget = &widget;
    return row;
}

void SkinnedDialog::refreshControls() {
    std::vector<ControlRow> rows;
    int number = 0;
    for (const auto& chooser : choosers_) {
        ControlRow row;
        row.id = QStringLiteral("chooser.%1").arg(number++);
        row.rect = chooser->clickRegion();
        row.role = ControlRole::ComboBox;
        row.name = chooser->label;
        row.valueText = chooser->shown();
        // The pointer resting on a chooser whose text is cut short: the whole text.
        if (chooser->textCut()) row.toolTip = chooser->shown();
        ChooserBox* box = chooser.get();
        row.press = [box] { box->openFromKeyboard(); };
        row.expanded = [box] { return box->isOpen(); };
        rows.push_back(std::move(row));
    }
    for (ControlRow& row : dialogControls()) rows.push_back(std::move(row));
    for (ControlRow& row : frameRows()) rows.push_back(std::move(row));
    showRows(std::move(rows));
}

void SkinnedDialog::showEvent(QShowEvent* event) {
    refreshControls();
    QDialog::showEvent(event);
    if (fromKeyboard_) focusChain().focusRow(0);
}

void SkinnedDialog::done(int result) {
    QDialog::done(result);
    // The keys go back to the window the keyboard opened the dialog from, whatever the window
    // manager makes of the dialog going.
    if (fromKeyboard_ && parentWidget()) parentWidget()->window()->activateWindow();
}

SkinnedDialog::~SkinnedDialog() = default;

void SkinnedDialog::drawImage(QPainter& painter, std::string_view name, int x, int y) {
    if (!drawSkinImage(painter, skin(), name, x, y)) reportMissing(name);
}

void SkinnedDialog::checkImage(std::string_view name) {
    std::filesystem::path file = skin().folder;
    file += pathFromUtf8(name);
    if (!skin().cache.get(file)) reportMissing(name);
}

void SkinnedDialog::reportMissing(std::string_view name) {
    // Once per image and dialog: a message at every draw would come back at every hover.
    if (reported_.contains(name)) return;
    reported_.emplace(name);
    messages_.show("LoadPng---Load image failed.", "");
}

void SkinnedDialog::drawTextCaption(QPainter& painter, layout::Rect rect, std::string_view text) {
    drawCaption(painter, rect, toQString(text), font_, skin().textColor);
}

ChooserBox& SkinnedDialog::addChooser(layout::Rect display, layout::Rect clickRegion, layout::Rect list,
                                      std::function<std::vector<QString>()> entries, QString label) {
    choosers_.push_back(std::make_unique<ChooserBox>(this, display, clickRegion, list, std::move(entries), &skin()));
    choosers_.back()->label = std::move(label);
    return *choosers_.back();
}

void SkinnedDialog::answerClick(QPoint point) {
    const int x = point.x(), y = point.y();
    bool chooserClick = false;
    for (const auto& chooser : choosers_) chooserClick = chooser->click(x, y) || chooserClick;
    if (chooserClick) return;
    // The rest of the dialog's click regions are its rows (a chooser's row is its box, answered above).
    if (focusChain().rows().empty()) refreshControls();  // clicked before it was first shown
    if (!clickRowAt(focusChain().rows(), x, y)) regionClicked(x, y);
}

void SkinnedDialog::regionClicked(int, int) {}

void SkinnedDialog::unusedKey(QKeyEvent* event) {
    // The keyboard closes the dialog as a dialog box always has: Enter confirms, Esc cancels.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) accept();
    else QDialog::keyPressEvent(event);
}

void SkinnedDialog::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / 120;
    for (const auto& chooser : choosers_)
        if (chooser->isOpen()) chooser->scroll(notches);
}

ChooserBox::ChooserBox(QWidget* dialog, layout::Rect display, layout::Rect clickRegion, layout::Rect list,
                       std::function<std::vector<QString>()> entries, const SkinState* skin)
    : dialog_(dialog),
      skin_(skin),
      click_(clickRegion),
      listRect_(list),
      entries_(std::move(entries)),
      display_(std::make_unique<QLabel>(dialog)) {
    placeOnSurface(*display_, toQRect(display));
    display_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    display_->setAlignment(Qt::AlignCenter);
    display_->setAttribute(Qt::WA_TransparentForMouseEvents);  // its clicks are the dialog's region
    showOnlyThroughRows(*display_);                            // the chooser's row holds its text
    display_->show();
}

ChooserBox::~ChooserBox() = default;

bool ChooserBox::click(int x, int y) {
    if (!click_.contains(x, y)) {
        close();
        return false;
    }
    if (isOpen()) close();
    else open();
    return true;
}

void ChooserBox::open() {
    // A fresh list each time, filled from the source as it stands now.
    filled_ = entries_();
    // The list stays on the dialog's panel: reaching further it would cover the OK button or run
    // past the panel's frame. It ends at the panel's bottom and scrolls instead.
    const layout::Rect panel = layout::kDialogPanel;
    layout::Rect place = listRect_;
    place.bottom = std::min(place.bottom, panel.bottom);
    // Wider than the art's box where an entry needs it ("Browser-Search"), as far as the
    // panel's right edge.
    const QFontMetrics metrics(skin_ ? skin_->textFont : dialog_->font());
    const int scrollBar = dialog_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (const QString& entry : filled_)
        place.right = std::max(place.right, place.left + metrics.horizontalAdvance(entry) + kListPadding + scrollBar);
    place.right = std::min(place.right, panel.right);
    drop_ = std::make_unique<DropDownBox>(dialog_, click_, place, filled_, skin_);
    drop_->setChoice(-1);
    drop_->onChosen = [this](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < filled_.size()) {
            const QString text = filled_[static_cast<std::size_t>(index)];
            show(text);
            if (onOpenChanged) onOpenChanged(false);
            if (onChosen) onChosen(index, text);
            if (auto* host = dynamic_cast<SkinnedDialog*>(dialog_)) host->refreshControls();
        }
    };
    drop_->toggle();
    drop_->list()->setAccessibleName(label);
    drop_->list()->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // An entry still wider than the room ends in "..." rather than taking a line of the few
    // the list shows for a horizontal scroll bar.
    drop_->list()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    drop_->list()->setTextElideMode(Qt::ElideRight);
    if (onOpenChanged) onOpenChanged(true);
}

void ChooserBox::openFromKeyboard() {
    if (isOpen()) return;
    open();
    const auto shownAt = std::find(filled_.begin(), filled_.end(), text_);
    const int current = shownAt == filled_.end() ? 0 : static_cast<int>(shownAt - filled_.begin());
    driveByKeyboard(
        *drop_->list(), current, [this](int index) { drop_->choose(index); }, [this] { close(); });
}

bool ChooserBox::textCut() const { return display_->text() != text_; }

void ChooserBox::close() {
    if (!isOpen()) return;
    drop_->close();
    if (onOpenChanged) onOpenChanged(false);
}

void ChooserBox::scroll(int notches) {
    if (QListWidget* l = list()) l->verticalScrollBar()->setValue(l->verticalScrollBar()->value() - 3 * notches);
}

void ChooserBox::show(const QString& text) {
    // "Multimedia Player" is wider than the box: cut it visibly instead of at both edges.
    text_ = text;
    const int room = display_->contentsRect().width() - 2;
    display_->setText(display_->fontMetrics().elidedText(text, Qt::ElideRight, room));
    display_->setToolTip(text);
}

QString ChooserBox::shown() const { return text_; }

}  // namespace tarvik::ui
