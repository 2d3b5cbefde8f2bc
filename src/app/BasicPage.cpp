// The Basic page: drawing at the skin art's places, lists, clicks and hover states.
#include "app/BasicPage.h"

#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

#include "buttons/ButtonCatalogue.h"
#include "performance/DpiTables.h"
#include "ui/SkinLayout.h"
#include "ui/qt/FocusChain.h"
#include "ui/qt/SkinWidgets.h"
#include "ui/qt/SurfaceScale.h"

namespace tarvik {
namespace {

namespace L = layout;

constexpr const char* kModeNames[2] = {"Mode A", "Mode B"};

using ui::toQRect;
using ui::toQString;

void dispose(std::unique_ptr<QListWidget>& list) { ui::closeSkinList(list); }

// Arrow keys move inside these groups of focus stops.
enum Group { kBoxGroup = 10, kModeGroup, kRateGroup, kStageGroup, kStageOnGroup, kColorGroup, kLightGroup };

// The captions of the lighting rows, top down: they name the lists the rows open.
constexpr TextRow kLightLabels[] = {TextRow::LightMode, TextRow::LightParameter, TextRow::LightEffect};

}  // namespace

BasicPage::BasicPage(BasicPageServices services) : s_(std::move(services)) {}

BasicPage::~BasicPage() = default;

QString BasicPage::text(TextRow row) const { return toQString(catalogue_.text(row)); }

void BasicPage::build(QPainter& painter, ui::SkinState& skin) {
    skin_ = &skin;
    destroyControls();
    catalogue_ = TextCatalogue(s_.data.language());
    buttons_.emplace(s_.record, s_.captions, catalogue_, static_cast<ParameterDialogs&>(*this));
    dpi_.emplace(s_.record, static_cast<std::uint8_t>(s_.device.sensorType()));
    lighting_.emplace(s_.record, catalogue_);
    drawCaptions(painter);  // the controls are the rows, which the window draws
}

void BasicPage::destroyControls() {
    if (buttons_) buttons_->closeList();
    closeButtonLists();
    closeLightList();
}

// ---- clicks ----

// A click runs the press of the row under it: the rows are the page's only click regions.
bool BasicPage::click(int x, int y) {
    if (!buttons_) return false;
    dispose(dpiSubList_);  // any click on the page closes the DPI sub-list
    if (ui::clickRowAt(controls(), x, y)) return true;
    // A click beside the open lists closes them (clicks on a list itself go to the list).
    pressOutsideLists([] {});
    return false;
}

// Pressing a control other than a button box or a lighting value closes the open lists first.
void BasicPage::pressOutsideLists(const std::function<void()>& action) {
    buttons_->closeList();
    closeButtonLists();
    closeLightList();
    action();
}

void BasicPage::boxClicked(int box) {
    closeLightList();
    const ButtonAssignment::OpenResult result = buttons_->openButtonList(box);
    closeButtonLists();
    if (result == ButtonAssignment::OpenResult::Opened) openButtonList(box);
    if (result == ButtonAssignment::OpenResult::LeftKeyRefused) s_.messages.show(buttons_->leftKeyWarning(), "Warning");
}

void BasicPage::modeClicked(int mode) { buttons_->selectKeyMode(mode); }

void BasicPage::defaultClicked() { buttons_->restoreDefaultButtons(); }

void BasicPage::rateClicked(int stop) { dpi_->clickReportRate(stop + 1); }

void BasicPage::swatchClicked(int stage) {
    // The chooser starts from the stage's color, so a small change is a small step.
    if (!dpi_->swatchOpensChooser(stage)) return;
    const std::optional<platform::Rgb> color = s_.colors.choose(dpi_->color(stage));
    if (!color) return;
    dpi_->setColor(stage, *color);
}

void BasicPage::lightClicked(int row) {
    buttons_->closeList();
    closeButtonLists();
    toggleLightList(static_cast<LightingEditor::Field>(row));
}

// ---- lists ----

std::unique_ptr<QListWidget> BasicPage::makeList(const QRect& place, const std::vector<std::string>& items) {
    auto list = std::make_unique<QListWidget>(s_.window);
    list->setFrameShape(QFrame::Box);
    list->setFocusPolicy(Qt::NoFocus);  // Enter and Escape stay with the window
    if (skin_) ui::styleSkinList(*list, *skin_);
    ui::placeOnSurface(*list, place);  // after its font, which is scaled with it
    list->setUniformItemSizes(true);
    for (const std::string& item : items) {
        auto* row = new QListWidgetItem(toQString(item), list.get());  // owned by the list
        row->setSizeHint(ui::sizeOnSurface(*list, {place.width() - 4, L::kListItemHeight}));
    }
    list->setCurrentRow(-1);  // no item selected until the pointer is over one
    list->show();
    list->raise();
    list->doItemsLayout();  // item places are known at once, not at the next paint
    return list;
}

// The entry of the open list a box shows now: its function ("Combo Key" for "Combo Key-Left
// Ctrl+A", "DPI Switch" for its actions); 0 when none is.
int BasicPage::entryShown(int box) const {
    const std::string caption = buttons_->caption(box);
    for (const std::string_view action : kDpiActionTexts)
        if (caption == action) return kFnDpiSwitch;
    const std::vector<std::string> items = buttons_->listItems();
    int best = 0;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (caption.starts_with(items[i]) && items[i].size() > bestLength) {
            best = static_cast<int>(i);
            bestLength = items[i].size();
        }
    return best;
}

void BasicPage::openButtonList(int box) {
    buttonList_ = makeList(toQRect(L::buttonList(box)), buttons_->listItems());
    buttonList_->setAccessibleName(dialog(DialogText::ButtonBoxName, box + 1));
    buttonList_->setMouseTracking(true);  // the item under the pointer is selected, not chosen
    QObject::connect(buttonList_.get(), &QListWidget::itemEntered, buttonList_.get(),
                     [this](QListWidgetItem* item) { buttonItemEntered(item); });
    QObject::connect(buttonList_.get(), &QListWidget::itemClicked, buttonList_.get(),
                     [this, box](QListWidgetItem* item) { buttonItemChosen(box, buttonList_->row(item)); });
    if (ui::KeyboardAction::active()) {
        ui::driveByKeyboard(
            *buttonList_, entryShown(box),
            [this, box](int item) {
                buttonItemChosen(box, item);
                // "DPI Switch" keeps the list open: its actions open beside it, as under the pointer.
                if (buttonList_ && item == kFnDpiSwitch) {
                    buttonItemEntered(buttonList_->item(item));
                    if (dpiSubList_)
                        ui::driveByKeyboard(
                            *dpiSubList_, 0, [this](int action) { dpiItemChosen(action); },
                            [this] { dispose(dpiSubList_); });
                }
            },
            [this] {
                buttons_->closeList();
                closeButtonLists();
            });
    }
}

void BasicPage::buttonItemEntered(QListWidgetItem* item) {
    if (!item) return;
    buttonList_->setCurrentItem(item);
    if (buttonList_->row(item) != kFnDpiSwitch) {
        dispose(dpiSubList_);
        return;
    }
    if (dpiSubList_) return;
    // Beside the "DPI Switch" item: left edge at its right edge, top at its top.
    const QRect itemRect = buttonList_->visualItemRect(item);
    const QPoint corner = buttonList_->viewport()->mapTo(s_.window, itemRect.topRight() + QPoint(1, 0));
    std::vector<std::string> actions(kDpiActionTexts.begin(), kDpiActionTexts.end());
    // 60 pixels fit the texts in the fonts the list was drawn for; wider fonts widen it.
    QSize size(L::kDpiSubList.width, L::kDpiSubList.height);
    const QFontMetrics metrics(buttonList_->font());
    for (const std::string& action : actions)
        size.setWidth(std::max(size.width(), metrics.horizontalAdvance(toQString(action)) + 12));
    dpiSubList_ = makeList({corner, size}, actions);
    dpiSubList_->setMouseTracking(true);
    QObject::connect(dpiSubList_.get(), &QListWidget::itemEntered, dpiSubList_.get(),
                     [this](QListWidgetItem* entered) { dpiSubList_->setCurrentItem(entered); });
    QObject::connect(dpiSubList_.get(), &QListWidget::itemClicked, dpiSubList_.get(),
                     [this](QListWidgetItem* chosen) { dpiItemChosen(dpiSubList_->row(chosen)); });
}

void BasicPage::buttonItemChosen(int box, int item) {
    // The list leaves the window before a parameter dialog opens over it, not once it has closed.
    // Only hidden here: the list is still inside its own click, and the dialog's event loop
    // would run a deferred deletion at once.
    if (item != kFnDpiSwitch)
        for (QListWidget* list : {buttonList_.get(), dpiSubList_.get()})
            if (list) {
                ui::handFocusBack(*list);
                list->hide();
            }
    buttons_->applyButtonChoice(box, item);
    if (buttons_->openList() == box) return;  // "DPI Switch" itself: the list stays open
    closeButtonLists();
    changed();
}

void BasicPage::dpiItemChosen(int subItem) {
    buttons_->applyDpiAction(subItem);
    closeButtonLists();
    changed();
}

void BasicPage::closeButtonLists() {
    dispose(dpiSubList_);
    dispose(buttonList_);
}

void BasicPage::toggleLightList(LightingEditor::Field field) {
    const bool wasOpen = lightList_ && lightListField_ == field;
    closeLightList();
    if (wasOpen) return;
    if (lighting_->choosesWithoutList(field)) {
        lighting_->choose(field, 0);
        return;
    }
    const std::vector<std::string> entries = lighting_->listEntries(field);
    if (entries.empty()) return;
    lightList_ = makeList(lightListPlace(L::lightValue(static_cast<int>(field)), entries), entries);
    lightList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lightList_->setAccessibleName(text(kLightLabels[static_cast<int>(field)]));
    lightListField_ = field;
    QObject::connect(lightList_.get(), &QListWidget::itemClicked, lightList_.get(),
                     [this, field](QListWidgetItem* item) { lightItemChosen(field, lightList_->row(item)); });
    if (ui::KeyboardAction::active())
        ui::driveByKeyboard(
            *lightList_, 0, [this, field](int entry) { lightItemChosen(field, entry); }, [this] { closeLightList(); });
}

// The list hangs below its text where all its entries fit above the OK and Apply buttons,
// otherwise it stands above the text (the group sits at the window's bottom edge); it is as
// wide as its longest entry needs, and only a list taller than the room above scrolls.
QRect BasicPage::lightListPlace(const L::Rect& value, const std::vector<std::string>& entries) const {
    constexpr int kFrame = 2, kMargin = 8;
    const int wanted = static_cast<int>(entries.size()) * L::kListItemHeight + kFrame;
    const int below = std::min(L::kMainWindow.height - kFrame, L::kOk.top - 1) - value.bottom;
    const int above = value.top - L::kTitleBarHeight;
    const int height = wanted <= below ? wanted : std::min(wanted, std::max(above, below));
    const int top = wanted <= below || above < below ? value.bottom : value.top - height;
    const QFontMetrics metrics(skin_ ? skin_->textFont : s_.window->font());
    int width = value.width();
    for (const std::string& entry : entries)
        width = std::max(width, metrics.horizontalAdvance(toQString(entry)) + kMargin + kFrame);
    if (height < wanted) width += s_.window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return {value.left, top, width, height};
}

void BasicPage::lightItemChosen(LightingEditor::Field field, int entry) {
    lighting_->choose(field, entry);
    closeLightList();
    changed();
}

void BasicPage::closeLightList() {
    dispose(lightList_);
    lightListField_.reset();
}

// ---- keyboard and screen readers ----

QString BasicPage::dialog(DialogText id, int number) const {
    return toQString(dialogText(id, catalogue_.language())).arg(number);
}

void BasicPage::keyboardPress(const std::function<void()>& action) {
    dispose(dpiSubList_);
    action();
}

ui::ControlRow BasicPage::row(QString id, const L::Rect& place, ui::ControlRole role, int group, QString name,
                              std::function<void()> action) {
    ui::ControlRow r;
    r.id = QStringLiteral("basic.") + id;
    r.rect = place;
    r.role = role;
    r.group = group;
    r.name = std::move(name);
    // A click is the action itself; a key press or a screen reader's press works the lists it
    // opens by the keyboard.
    r.pressAt = [action](int, int) { action(); };
    r.press = [this, action = std::move(action)] { keyboardPress(action); };
    return r;
}

// The rows in reading order: the button boxes, Mode A/B, Default, then the right column from
// the report rate down to the lighting.
std::vector<ui::ControlRow> BasicPage::controls() {
    using ui::ControlRole;
    using Kind = ui::RowLook::Kind;
    std::vector<ui::ControlRow> rows;
    if (!buttons_) return rows;
    const auto drawn = [](std::function<void(QPainter&, bool)> paint, bool hovers = false) {
        return ui::RowLook{Kind::Drawn, {}, {}, {}, std::move(paint), hovers};
    };
    for (int k = 0; k < kButtonBoxes; ++k) {
        rows.push_back(row(QStringLiteral("box.%1").arg(k + 1), L::buttonBox(k), ControlRole::ComboBox, kBoxGroup,
                           dialog(DialogText::ButtonBoxName, k + 1), [this, k] { boxClicked(k); }));
        rows.back().valueText = toQString(buttons_->caption(k));
        rows.back().expanded = [this, k] { return buttonList_ && buttons_->openList() == k; };
        rows.back().look = drawn([this, k](QPainter& p, bool hovered) { drawBox(p, k, hovered); }, true);
        if (boxCaptionCut(k)) rows.back().toolTip = rows.back().valueText;
    }
    const L::Rect modes[2] = {L::kModeA, L::kModeB};
    for (int mode = 0; mode < 2; ++mode) {
        rows.push_back(row(QStringLiteral("mode.%1").arg(mode), modes[mode], ControlRole::RadioButton, kModeGroup,
                           QString::fromLatin1(kModeNames[mode]),
                           [this, mode] { pressOutsideLists([this, mode] { modeClicked(mode); }); }));
        rows.back().checked = [this, mode] { return std::optional<bool>(buttons_->keyMode() == mode); };
        rows.back().look = drawn([this, mode](QPainter& p, bool) { drawModeButton(p, mode); });
    }
    rows.push_back(row(QStringLiteral("default"), L::kButtonDefault, ControlRole::PushButton, 0,
                       text(TextRow::DefaultKeys), [this] { pressOutsideLists([this] { defaultClicked(); }); }));
    rows.back().look = {
        Kind::ImageButton, "/button-normal.png", "/button-over.png", text(TextRow::DefaultKeys), {}, true};
    for (int i = 0; i < L::kReportRateStops; ++i) {
        rows.push_back(row(QStringLiteral("rate.%1").arg(i), L::reportRateStop(i), ControlRole::RadioButton, kRateGroup,
                           toQString(kReportRates[static_cast<std::size_t>(i)].label),
                           [this, i] { pressOutsideLists([this, i] { rateClicked(i); }); }));
        rows.back().description = text(TextRow::ReportRateSetting);
        rows.back().checked = [this, i] { return std::optional<bool>(dpi_->reportRatePosition() == i + 1); };
        rows.back().look = drawn([this, i](QPainter& p, bool) { drawRateStop(p, i); });
        const L::Rect label = L::reportRateLabel(i), stop = L::reportRateStop(i);
        rows.back().area = L::Rect{stop.left, label.top, stop.right, stop.bottom};
    }
    const auto labels = dpi_->tickLabels();
    QString allLabels;
    for (const auto& label : labels) allLabels += toQString(label) + QLatin1Char(' ');
    for (int s = 0; s < L::kDpiStages; ++s) {
        const bool on = dpi_->stageOn(s);
        L::Rect ticks = L::dpiTick(s, dpi_->tickCount());
        ticks.bottom = L::dpiTick(s, 1).bottom;
        const auto toTick = [this, s](int tick) { pressOutsideLists([this, s, tick] { dpi_->clickTick(s, tick); }); };
        ui::ControlRow slider = row(QStringLiteral("stage.%1").arg(s + 1), ticks, ControlRole::Slider, kStageGroup,
                                    dialog(DialogText::DpiStageSlider, s + 1), {});
        slider.press = {};
        // A click lands on one tick; between two ticks it only closes the lists.
        slider.pressAt = [this, s, toTick](int x, int y) {
            for (int t = 1; t <= dpi_->tickCount(); ++t)
                if (L::dpiTick(s, t).contains(x, y)) return toTick(t);
            pressOutsideLists([] {});
        };
        slider.disabled = !on;
        slider.value = ui::ControlValue{1, dpi_->tickCount(), [this, s] { return dpi_->litTicks(s); },
                                        [this, toTick](int tick) { keyboardPress([toTick, tick] { toTick(tick); }); },
                                        [labels](int tick) {
                                            return tick >= 1 && tick <= static_cast<int>(labels.size())
                                                       ? toQString(labels[static_cast<std::size_t>(tick - 1)]).toInt()
                                                       : 0;
                                        }};
        if (const int lit = dpi_->litTicks(s); lit > 0)
            slider.description = toQString(labels[static_cast<std::size_t>(lit - 1)]);
        slider.look = drawn([this, s](QPainter& p, bool) { drawStageTicks(p, s); });
        slider.shown = allLabels;
        const L::Rect top = L::dpiTickLabel(s, L::kDpiMaxTicks), bottom = L::dpiTickLabel(s, 1);
        slider.area = L::Rect{top.left, top.top, L::dpiTick(s, 1).right, bottom.bottom};
        rows.push_back(std::move(slider));
    }
    for (int s = 0; s < L::kDpiStages; ++s) {
        rows.push_back(row(QStringLiteral("stage-on.%1").arg(s + 1), L::dpiStageBox(s), ControlRole::CheckBox,
                           kStageOnGroup, dialog(DialogText::DpiStageSelect, s + 1),
                           [this, s] { pressOutsideLists([this, s] { dpi_->toggleStage(s); }); }));
        rows.back().checked = [this, s] { return std::optional<bool>(dpi_->stageOn(s)); };
        rows.back().look.kind = Kind::TickBox;
    }
    for (int s = 0; s < L::kDpiStages; ++s) {
        rows.push_back(row(QStringLiteral("color.%1").arg(s + 1), L::dpiSwatch(s), ControlRole::PushButton, kColorGroup,
                           dialog(DialogText::DpiStageColor, s + 1),
                           [this, s] { pressOutsideLists([this, s] { swatchClicked(s); }); }));
        const platform::Rgb c = dpi_->color(s);
        rows.back().description = QColor(c.red, c.green, c.blue).name();
        rows.back().disabled = !dpi_->swatchOpensChooser(s);
        rows.back().look = drawn([this, s](QPainter& p, bool) { drawSwatch(p, s); });
    }
    for (int r = 0; r < L::kLightRows; ++r) {
        const auto field = static_cast<LightingEditor::Field>(r);
        rows.push_back(row(QStringLiteral("light.%1").arg(r), L::lightValue(r), ControlRole::ComboBox, kLightGroup,
                           text(kLightLabels[r]), [this, r] { lightClicked(r); }));
        rows.back().description = toQString(lighting_->text(field));
        rows.back().expanded = [this, field] { return lightList_ && lightListField_ == field; };
        rows.back().look = drawn([this, r](QPainter& p, bool) { drawLightValue(p, r); });
    }
    return rows;
}

QRect BasicPage::boxCaptionRect(int box) const {
    const L::Rect r = L::buttonBox(box);
    return QRect(r.left + L::kBoxNumberWidth + 4, r.top, r.width() - L::kBoxNumberWidth - 4 - L::kBoxArrowWidth,
                 r.height());
}

bool BasicPage::boxCaptionCut(int box) const {
    if (!skin_) return false;
    const QString caption = toQString(buttons_->caption(box));
    return QFontMetrics(skin_->textFont).horizontalAdvance(caption) > boxCaptionRect(box).width();
}

// ---- drawing ----

void BasicPage::changed() {
    if (s_.changed) s_.changed();
}

void BasicPage::restoreArt(QPainter& p, const QRect& area) { ui::restoreArt(p, *skin_, "/BasicSet2.png", area); }

void BasicPage::drawCaptions(QPainter& p) {
    p.setFont(skin_->textFont);
    p.setPen(skin_->textColor);
    const auto left = [&p](const L::Rect& r, const QString& s) {
        p.drawText(toQRect(r), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, s);
    };
    left(L::kKeyGroupCaption, text(TextRow::KeySetting));
    left(L::kReportRateCaption, text(TextRow::ReportRateSetting));
    left(L::kDpiGroupCaption, text(TextRow::DpiSetting));
    left(L::kLightGroupCaption, text(TextRow::DpiEffect));
    // "Select" and "Color" are the same words in every language.
    left(L::kDpiSelectLabel, QStringLiteral("Select"));
    left(L::kDpiColorLabel, QStringLiteral("Color"));
    for (int row = 0; row < L::kLightRows; ++row) left(L::lightLabel(row), text(kLightLabels[row]));
    for (int stage = 0; stage < L::kDpiStages; ++stage)
        ui::drawCaption(p, L::dpiStageNumber(stage), QString::number(stage + 1), skin_->textFont, skin_->textColor);
}

void BasicPage::drawBox(QPainter& p, int box, bool hovered) {
    const L::Rect r = L::buttonBox(box);
    restoreArt(p, toQRect(r));
    drawSkinImage(p, *skin_, hovered ? "/DropdownBox-over.png" : "/DropdownBox-normal.png", r.left, r.top);
    p.setFont(skin_->textFont);
    p.setPen(skin_->textColor);
    p.drawText(QRect(r.left, r.top, L::kBoxNumberWidth, r.height()), Qt::AlignCenter, QString::number(box + 1));
    const QRect captionRect = boxCaptionRect(box);
    const QString caption = toQString(buttons_->caption(box));
    const QString fitted = QFontMetrics(skin_->textFont).elidedText(caption, Qt::ElideRight, captionRect.width());
    p.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, fitted);
}

void BasicPage::drawModeButton(QPainter& p, int mode) {
    const L::Rect r = mode == 0 ? L::kModeA : L::kModeB;
    restoreArt(p, toQRect(r));
    drawSkinImage(p, *skin_, buttons_->keyMode() == mode ? "/button-over.png" : "/button-normal.png", r.left, r.top);
    ui::drawCaption(p, r, QString::fromLatin1(kModeNames[mode]), skin_->textFont, skin_->textColor);
}

void BasicPage::drawRateStop(QPainter& p, int i) {
    const L::Rect stop = L::reportRateStop(i);
    restoreArt(p, toQRect(stop));
    drawSkinImage(p, *skin_, dpi_->reportRatePosition() == i + 1 ? "/slider-RP-light.png" : "/slider-RP-dark.png",
                  stop.left, stop.top);
    restoreArt(p, toQRect(L::reportRateLabel(i)));
    ui::drawCaption(p, L::reportRateLabel(i), toQString(kReportRates[static_cast<std::size_t>(i)].label),
                    skin_->textFont, skin_->textColor);
}

// The ticks of a stage with the DPI value left of each.
void BasicPage::drawStageTicks(QPainter& p, int stage) {
    const L::Rect top = L::dpiTickLabel(stage, L::kDpiMaxTicks);
    restoreArt(
        p, QRect(top.left, top.top, L::dpiTick(stage, 1).right - top.left, L::dpiTickLabel(stage, 1).bottom - top.top));
    const auto labels = dpi_->tickLabels();
    const int lit = dpi_->litTicks(stage);
    p.setFont(skin_->textFont);
    for (int t = 1; t <= dpi_->tickCount(); ++t) {
        const L::Rect tick = L::dpiTick(stage, t);
        drawSkinImage(p, *skin_, t <= lit ? "/slider-DPI-light.png" : "/slider-DPI-dark.png", tick.left, tick.top);
        p.setPen(skin_->textColor);
        p.drawText(toQRect(L::dpiTickLabel(stage, t)), Qt::AlignRight | Qt::AlignVCenter,
                   toQString(labels[static_cast<std::size_t>(t - 1)]));
    }
}

void BasicPage::drawSwatch(QPainter& p, int stage) {
    const platform::Rgb c = dpi_->color(stage);
    p.fillRect(toQRect(L::dpiSwatch(stage)), QColor(c.red, c.green, c.blue));
}

void BasicPage::drawLightValue(QPainter& p, int row) {
    const QRect r = toQRect(L::lightValue(row));
    const QColor background = ui::listBackground(*skin_);
    p.fillRect(r, background);
    p.setFont(skin_->textFont);
    p.setPen(ui::textColorOn(*skin_, background));
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine,
               toQString(lighting_->text(static_cast<LightingEditor::Field>(row))));
}

}  // namespace tarvik
