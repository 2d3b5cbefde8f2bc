// The Advanced page: pointer sliders and boxes, the labels and buttons of both areas, and the
// dispatch of clicks to the pointer settings and the macro area.
#include "app/AdvancedPage.h"

#include "app/MainWindow.h"
#include "ui/SkinLayout.h"

namespace tarvik {
namespace {

namespace L = layout;

// Controls the desktop lacks are drawn faded into the page art and take no clicks.
constexpr qreal kUnavailableOpacity = 0.35;

constexpr int kSmallestLabelPixels = 9;

using ui::toQRect;
using ui::toQString;

// The text font, made smaller until the label fits its box on one line (English headings are
// wider than the art's columns at the usual size).
QFont fittedFont(const QFont& font, const QString& text, const L::Rect& box, int margin) {
    // A box 120 pixels wide with margin 4 gives a 116-pixel line width, and the height is
    // unbounded.
    const QRect width(0, 0, box.width() - margin, QWIDGETSIZE_MAX);  // only the width limits a line
    return ui::fittedFont(font, width, text, Qt::TextSingleLine, kSmallestLabelPixels);
}

// The slider's geometry comes from its first segment: its corner and size, the pitch to the next
// segment, and the lit and unlit segment images.
ui::SegmentedSlider pointerSlider(int i) {
    const L::Rect first = L::sliderSegment(i, 0);
    return {first.left,      first.top,           first.width(),     first.height(),
            L::kSliderPitch, "/slider-light.png", "/slider-dark.png"};
}

// The whole row of a slider: caption, segments and numbers.
QRect sliderRow(int i) {
    // QRect's corners are inclusive, so the exclusive right and bottom edges of the layout rects
    // lose 1. controls() adds that 1 back when it turns the rect into a row's area.
    const L::Rect caption = L::pointerSliderCaption(i);
    return QRect(QPoint(caption.left, caption.top), QPoint(caption.right - 1, L::sliderNumber(i, 0).bottom - 1));
}

// The box and its label are joined so that restoring the art covers both.
QRect boxRow(int i) { return toQRect(L::pointerBox(i)) | toQRect(L::pointerBoxLabel(i)); }

// Indexed by the Slider values: Speed, Wheel, DoubleClick.
constexpr TextRow kSliderCaptions[L::kPointerSliders] = {TextRow::MouseSpeed, TextRow::ScrollingSpeed,
                                                         TextRow::DoubleClickSpeed};
// Indexed by the Box values: Precision, OneScreen.
constexpr TextRow kBoxLabels[2] = {TextRow::EnhancePointerPrecision, TextRow::ScrollOneScreen};

}  // namespace

// The macro area holds a reference to catalogue_, which is declared before macros_ and so exists
// when it is passed. build() assigns a new catalogue into the same object, so that reference stays
// valid.
AdvancedPage::AdvancedPage(AdvancedPageServices services)
    : s_(std::move(services)),
      macros_(s_.window, s_.recordIni, s_.record, s_.messages, catalogue_, s_.askDelay, s_.changed) {}

AdvancedPage::~AdvancedPage() = default;

// Kept for the later draw and restore calls, which dereference it.
void AdvancedPage::build(QPainter& painter, ui::SkinState& skin) {
    skin_ = &skin;
    // Replaced before the labels and the macro area are built, so both use the data's language.
    catalogue_ = TextCatalogue(s_.data.language());
    // The desktop's values replace the record's once per process, on the first showing.
    if (!s_.pointer.pointerSettingsRead()) s_.pointer.readPointerSettings(s_.record);
    drawLabels(painter);  // the controls are the rows, which the window draws
    macros_.build(skin);
    // Until now, click() and controls() do nothing.
    built_ = true;
}

// The pointer column owns no widgets (its controls are rows), so only the macro area's are torn
// down.
void AdvancedPage::destroyControls() { macros_.destroyControls(); }

// ---- clicks ----

// A click runs the row under it: the rows are the page's only click regions.
bool AdvancedPage::click(int x, int y) {
    if (!built_) return false;
    // The macro area sees every page click, whether or not the click lands on a row.
    macros_.pageClicked(x, y);
    return ui::clickRowAt(controls(), x, y);
}

// A click on a slider's segment; a faded control takes none.
void AdvancedPage::sliderClicked(int slider, int x, int y) {
    // valueAt gives no value for a point off the segments, so such a click changes nothing.
    if (const std::optional<int> value = pointerSlider(slider).valueAt(x, y)) setSlider(slider, *value);
}

void AdvancedPage::setSlider(int slider, int value) {
    if (!sliderAvailable(slider)) return;
    // No range check is made here: the value comes from valueAt or from the row's bounds of 1 to
    // kSliderSegments.
    sliderField(slider) = static_cast<Byte>(value);
}

void AdvancedPage::boxClicked(int box) {
    if (!boxAvailable(box)) return;
    // Any non-zero value counts as ticked, so 2 becomes 0 and 0 becomes 1.
    boxField(box) = boxField(box) ? 0 : 1;
}

// This applies whether or not the individual controls are available.
void AdvancedPage::defaultClicked() { s_.pointer.restorePointerDefaults(s_.record); }

bool AdvancedPage::sliderAvailable(int slider) const {
    const platform::PointerControls c = s_.pointer.controls();
    switch (static_cast<Slider>(slider)) {
    case Slider::Speed: return c.pointerSpeed;
    case Slider::Wheel: return c.wheelScrollLines;
    case Slider::DoubleClick: return c.doubleClick;
    }
    // An index outside 0 to 2 matches no case and counts as unavailable.
    return false;
}

bool AdvancedPage::boxAvailable(int box) const {
    const platform::PointerControls c = s_.pointer.controls();
    // Any index other than 0 reads the one-screen setting.
    return static_cast<Box>(box) == Box::Precision ? c.enhancePointerPrecision : c.scrollOneScreen;
}

Byte& AdvancedPage::sliderField(int slider) {
    switch (static_cast<Slider>(slider)) {
    case Slider::Speed: return s_.record.pointerSpeedLevel;
    case Slider::Wheel: return s_.record.wheelScrollLines;
    case Slider::DoubleClick: break;
    }
    // Index 2, and any index outside 0 to 2, falls through to the double-click level, so a
    // reference is always returned.
    return s_.record.doubleClickLevel;
}

Byte& AdvancedPage::boxField(int box) {
    // As in boxAvailable, any index other than 0 maps to scrollOneScreen.
    return static_cast<Box>(box) == Box::Precision ? s_.record.enhancePointerPrecision : s_.record.scrollOneScreen;
}

// The pointer settings column, top to bottom, then the macro area.
std::vector<ui::ControlRow> AdvancedPage::controls() {
    using Kind = ui::RowLook::Kind;
    std::vector<ui::ControlRow> rows;
    // Before build there is no catalogue for the names and no skin to draw with.
    if (!built_) return rows;
    // A press from the keyboard or a screen reader closes the mouse event list, as a click does.
    const auto press = [this](std::function<void()> action) {
        // Only keyboard and screen-reader presses need this wrapper. A mouse click reaches
        // pageClicked through click(), so pressAt stays unwrapped.
        return [this, action = std::move(action)] {
            macros_.pressedElsewhere();
            action();
        };
    };
    // The dialog text's %1 is filled with the control's caption.
    const auto unavailable = [this](TextRow caption) {
        return toQString(dialogText(DialogText::ControlUnavailable, catalogue_.language()))
            .arg(toQString(catalogue_.text(caption)));
    };
    for (int i = 0; i < L::kPointerSliders; ++i) {
        ui::ControlRow row;
        row.id = QStringLiteral("advanced.slider.%1").arg(i);
        const L::Rect first = L::sliderSegment(i, 0), last = L::sliderSegment(i, L::kSliderSegments - 1);
        // The click rect runs from the first segment's top-left to the last segment's
        // bottom-right.
        row.rect = {first.left, first.top, last.right, last.bottom};
        row.role = ui::ControlRole::Slider;
        row.group = 20;
        row.name = toQString(catalogue_.text(kSliderCaptions[i]));
        row.disabled = !sliderAvailable(i);
        // The range is 1 to kSliderSegments, read from and written to the record field. A change
        // from a keyboard or a screen reader also closes the mouse event list.
        row.value = ui::ControlValue{1,
                                     L::kSliderSegments,
                                     [this, i] { return static_cast<int>(sliderField(i)); },
                                     [this, i](int value) {
                                         macros_.pressedElsewhere();
                                         setSlider(i, value);
                                     },
                                     {}};
        row.pressAt = [this, i](int x, int y) { sliderClicked(i, x, y); };
        row.look = {Kind::Drawn, {}, {}, {}, [this, i](QPainter& p, bool) { drawSlider(p, i); }, false};
        const QRect whole = sliderRow(i);
        // The +1 turns the inclusive QRect back into exclusive edges, so a right() of 199 becomes
        // 200.
        row.area = L::Rect{whole.left(), whole.top(), whole.right() + 1, whole.bottom() + 1};
        if (row.disabled) row.toolTip = unavailable(kSliderCaptions[i]);
        rows.push_back(std::move(row));
    }
    for (int i = 0; i < 2; ++i) {
        ui::ControlRow row;
        row.id = QStringLiteral("advanced.box.%1").arg(i);
        row.rect = L::pointerBox(i);
        row.role = ui::ControlRole::CheckBox;
        row.group = 21;
        row.name = toQString(catalogue_.text(kBoxLabels[i]));
        row.disabled = !boxAvailable(i);
        row.press = press([this, i] { boxClicked(i); });
        row.pressAt = [this, i](int, int) { boxClicked(i); };
        row.checked = [this, i] { return std::optional<bool>(boxField(i) != 0); };
        row.look = {Kind::Drawn, {}, {}, {}, [this, i](QPainter& p, bool) { drawBox(p, i); }, false};
        const QRect whole = boxRow(i);
        row.area = L::Rect{whole.left(), whole.top(), whole.right() + 1, whole.bottom() + 1};
        if (row.disabled) row.toolTip = unavailable(kBoxLabels[i]);
        rows.push_back(std::move(row));
    }
    // The reset button has no role or group set, and restores the defaults even when some controls
    // are faded.
    ui::ControlRow reset;
    reset.id = QStringLiteral("advanced.default");
    reset.rect = L::kPointerDefault;
    reset.name = toQString(catalogue_.text(TextRow::DefaultPointer));
    reset.look = {Kind::ImageButton, "/button-normal.png", "/button-over.png", reset.name, {}, true};
    reset.press = press([this] { defaultClicked(); });
    reset.pressAt = [this](int, int) { defaultClicked(); };
    rows.push_back(std::move(reset));
    // The macro rows come after the pointer column, which keeps the reading order of the page.
    for (ui::ControlRow& row : macros_.controls()) rows.push_back(std::move(row));
    return rows;
}

// ---- drawing ----

void AdvancedPage::restoreArt(QPainter& p, const QRect& area) { ui::restoreArt(p, *skin_, "/AdvancedSet2.png", area); }

void AdvancedPage::drawSlider(QPainter& p, int slider) {
    // The page art is painted back first so that earlier segments or text do not show through.
    restoreArt(p, sliderRow(slider));
    // save() and restore() keep the fade and the font from leaking into later drawing.
    p.save();
    if (!sliderAvailable(slider)) p.setOpacity(kUnavailableOpacity);
    p.setFont(skin_->textFont);
    p.setPen(skin_->textColor);
    p.drawText(toQRect(L::pointerSliderCaption(slider)), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               toQString(catalogue_.text(kSliderCaptions[slider])));
    // The lit segments follow the record's current value.
    pointerSlider(slider).draw(p, *skin_, sliderField(slider));
    // Numbered 1 to kSliderSegments, one under each segment.
    for (int k = 0; k < L::kSliderSegments; ++k)
        p.drawText(toQRect(L::sliderNumber(slider, k)), Qt::AlignCenter, QString::number(k + 1));
    p.restore();
}

void AdvancedPage::drawBox(QPainter& p, int box) {
    // Covers the box and its label, as boxRow joins them.
    restoreArt(p, boxRow(box));
    p.save();
    if (!boxAvailable(box)) p.setOpacity(kUnavailableOpacity);
    ui::drawTickBox(p, *skin_, L::pointerBox(box), boxField(box) != 0);
    p.setFont(skin_->textFont);
    p.setPen(skin_->textColor);
    p.drawText(toQRect(L::pointerBoxLabel(box)), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               toQString(catalogue_.text(kBoxLabels[box])));
    p.restore();
}

// The labels and headings of both areas; the controls are rows.
void AdvancedPage::drawLabels(QPainter& p) {
    const QFont& font = skin_->textFont;
    const QColor& color = skin_->textColor;
    const auto centred = [&](const L::Rect& r, TextRow row) {
        const QString text = toQString(catalogue_.text(row));
        // Headings keep a 4-pixel margin and labels a 2-pixel one, while wrapped labels keep the
        // full font.
        ui::drawCaption(p, r, text, fittedFont(font, text, r, 4), color);
    };
    const auto wrapped = [&](const L::Rect& r, TextRow row) {
        ui::drawLabel(p, r, toQString(catalogue_.text(row)), font, color);
    };
    const auto left = [&](const L::Rect& r, TextRow row) {
        const QString text = toQString(catalogue_.text(row));
        p.setFont(fittedFont(font, text, r, 2));
        p.setPen(color);
        p.drawText(toQRect(r), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    };
    centred(L::kMacroCaption, TextRow::MacroSetting);
    centred(L::kMacroListHeading, TextRow::SelectMacro);
    centred(L::kEventListHeading, TextRow::KeyPressSequence);
    centred(L::kRecordHeading, TextRow::RecordOption);
    wrapped(L::kStartRecordingLabel, TextRow::StartRecording);
    wrapped(L::kStopRecordingLabel, TextRow::StopRecording);
    left(L::kMacroNameLabel, TextRow::MacroName);
    left(L::kLoopTimesLabel, TextRow::LoopTimes);
    left(L::kMouseEventLabel, TextRow::InsertMouseEvent);
}

std::unique_ptr<AdvancedPage> makeAdvancedPage(MainWindow& window, ConfigRecord& record, const ShellData& data,
                                               platform::MessageBox& messages, PointerSettingsSync& pointer,
                                               std::filesystem::path recordIni, AskDelay askDelay) {
    // The changed hook captures the window by reference, so the window must outlive the page.
    return std::make_unique<AdvancedPage>(AdvancedPageServices{&window, record, data, messages, pointer,
                                                               std::move(recordIni), std::move(askDelay),
                                                               [&window] { window.refreshControls(); }});
}

}  // namespace tarvik
