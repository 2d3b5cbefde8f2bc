// Tick boxes, segmented sliders and drop-down boxes on a skinned canvas.
#include "ui/qt/SkinWidgets.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QWidget>

#include "base/FileNames.h"
#include "ui/qt/FocusChain.h"
#include "ui/qt/SurfaceScale.h"

#include <algorithm>

namespace tarvik::ui {
namespace {

// The keys a pop-up list takes beyond those QListWidget knows (Space, Enter, Escape).
class ListKeys : public QObject {
public:
    // `popup`: Enter picks and Escape cancels as well; else only Space is taken.
    ListKeys(QListWidget& list, std::function<void(int)> pick, std::function<void()> cancel, bool popup)
        : QObject(&list), list_(list), pick_(std::move(pick)), cancel_(std::move(cancel)), popup_(popup) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || (popup_ && (key == Qt::Key_Return || key == Qt::Key_Enter))) {
            const KeyboardAction keyboard;  // a dialog the pick opens is worked from the keyboard
            if (list_.currentRow() >= 0 && pick_) pick_(list_.currentRow());
            return true;
        }
        if (popup_ && key == Qt::Key_Escape) {
            if (cancel_) cancel_();
            return true;
        }
        return false;
    }

private:
    QListWidget& list_;
    std::function<void(int)> pick_;
    std::function<void()> cancel_;
    bool popup_;
};

}  // namespace

void driveByKeyboard(QListWidget& list, int current, std::function<void(int row)> pick, std::function<void()> cancel) {
    list.setFocusPolicy(Qt::StrongFocus);
    list.installEventFilter(new ListKeys(list, std::move(pick), std::move(cancel), true));  // owned by the list
    // The focus first, then the entry: the list tells screen readers which entry it opened on,
    // not only how many it holds.
    list.setCurrentRow(-1);
    list.setFocus(Qt::TabFocusReason);
    list.setCurrentRow(std::max(current, 0));
}

void pressOnSpace(QListWidget& list, std::function<void(int row)> press) {
    list.installEventFilter(new ListKeys(list, std::move(press), {}, false));  // owned by the list
}

void handFocusBack(QWidget& closing) {
    // Hiding a window's focus widget would pass the focus on to the next stop (the first
    // control, from a widget the focus chain does not know); it goes back to the window instead,
    // onto the control that opened it. Whether the window is active or not: a dialog a pick
    // opened may have taken the activation already.
    QWidget* window = closing.parentWidget();
    if (window && (closing.hasFocus() || closing.window()->focusWidget() == &closing))
        window->setFocus(Qt::OtherFocusReason);
}

void closeSkinList(std::unique_ptr<QListWidget>& list) {
    if (!list) return;
    handFocusBack(*list);
    list->hide();
    list.release()->deleteLater();
}

void drawTickBox(QPainter& painter, SkinState& skin, const layout::Rect& box, bool on) {
    drawSkinImage(painter, skin, on ? "/PaneMakingTick.png" : "/Pane.png", box.left, box.top);
}

SegmentedSlider::SegmentedSlider(int left, int top, int segmentWidth, int segmentHeight, int pitch,
                                 std::string lightImage, std::string darkImage)
    : left_(left),
      top_(top),
      width_(segmentWidth),
      height_(segmentHeight),
      pitch_(pitch),
      light_(std::move(lightImage)),
      dark_(std::move(darkImage)) {}

layout::Rect SegmentedSlider::segment(int k) const {
    const int x = left_ + pitch_ * k;
    return {x, top_, x + width_, top_ + height_};
}

std::optional<int> SegmentedSlider::valueAt(int x, int y) const {
    for (int k = 0; k < kSegments; ++k)
        if (segment(k).contains(x, y)) return k + 1;
    return std::nullopt;
}

void SegmentedSlider::draw(QPainter& painter, SkinState& skin, int value) const {
    for (int k = 0; k < kSegments; ++k) {
        const layout::Rect r = segment(k);
        drawSkinImage(painter, skin, k < value ? light_ : dark_, r.left, r.top);
    }
}

void styleSkinList(QListWidget& list, const SkinState& skin) {
    const QColor background = listBackground(skin);
    const QString color = textColorOn(skin, background).name();
    list.setStyleSheet(
        QStringLiteral("QListWidget { background: %2; color: %1; border: 1px solid %1; }"
                       "QListWidget::item:selected, QListWidget::item:hover { background: %1; color: %2; }")
            .arg(color, background.name()));
    list.setFont(skin.textFont);
}

DropDownBox::DropDownBox(QWidget* window, layout::Rect header, layout::Rect list, std::vector<QString> entries,
                         const SkinState* skin)
    : window_(window), skin_(skin), header_(header), listRect_(list), entries_(std::move(entries)) {}

DropDownBox::~DropDownBox() = default;

void DropDownBox::toggle() {
    if (isOpen()) {
        close();
        return;
    }
    list_ = std::make_unique<QListWidget>(window_);
    list_->setFrameShape(QFrame::Box);
    if (skin_) styleSkinList(*list_, *skin_);
    placeOnSurface(*list_, toQRect(listRect_));  // after its font, which is scaled with it
    list_->setMouseTracking(true);               // the entry under the pointer is selected, not chosen
    for (const QString& entry : entries_) list_->addItem(entry);
    list_->setCurrentRow(choice_);
    QObject::connect(list_.get(), &QListWidget::itemEntered, list_.get(),
                     [this](QListWidgetItem* item) { list_->setCurrentItem(item); });
    QObject::connect(list_.get(), &QListWidget::itemClicked, list_.get(),
                     [this](QListWidgetItem* item) { choose(list_->row(item)); });
    list_->show();
}

void DropDownBox::close() { closeSkinList(list_); }

void DropDownBox::choose(int index) {
    choice_ = index;
    close();  // deferred deletion: the list may still be inside its own signal
    if (onChosen) onChosen(index);
}

void DropDownBox::drawHeader(QPainter& painter, SkinState& skin, bool over) const {
    drawSkinImage(painter, skin, over ? "/DropdownBox-over.png" : "/DropdownBox-normal.png", header_.left, header_.top);
    if (choice_ >= 0 && static_cast<std::size_t>(choice_) < entries_.size())
        drawCaption(painter, header_, entries_[static_cast<std::size_t>(choice_)], skin.textFont, skin.textColor);
}

}  // namespace tarvik::ui
