// Owner-drawn widgets of the skinned windows: tick boxes, segmented sliders and drop-down boxes
// (image buttons are rows, drawn by the RowPainter). Pages and dialogs place them at their layout's rectangles.
#pragma once

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/SkinLayout.h"
#include "ui/qt/SkinCanvas.h"

class QListWidget;
class QWidget;

namespace tarvik::ui {

// A tick box: "/PaneMakingTick.png" when on, "/Pane.png" when off, at the box's corner.
void drawTickBox(QPainter& painter, SkinState& skin, const layout::Rect& box, bool on);

// A row of 11 segments, `pitch` pixels apart from the slider's left edge; value n (1-11)
// lights segments 0 .. n-1.
class SegmentedSlider {
public:
    static constexpr int kSegments = 11;
    SegmentedSlider(int left, int top, int segmentWidth, int segmentHeight, int pitch, std::string lightImage,
                    std::string darkImage);
    // The value (k + 1) a click on segment k gives; nullopt off every segment.
    std::optional<int> valueAt(int x, int y) const;
    layout::Rect segment(int k) const;
    void draw(QPainter& painter, SkinState& skin, int value) const;

private:
    int left_, top_, width_, height_, pitch_;
    std::string light_, dark_;
};

// A pop-up list (drop-down, button list) in the skin's text color (a shade of it that reads
// there) and font on the skin's list background, framed in that color; the entry under the
// pointer shows inverted.
void styleSkinList(QListWidget& list, const SkinState& skin);

// Hands a pop-up list to the keyboard: it takes the focus with row `current` selected;
// Up/Down, Home/End and typing the start of an entry move in it, Space or Enter picks the
// selected entry, Escape closes it without a pick. Before the list hides, its window takes
// the focus back (closeSkinList).
void driveByKeyboard(QListWidget& list, int current, std::function<void(int row)> pick, std::function<void()> cancel);
// Before `closing` (a pop-up list, a field) hides: the focus it holds goes back to its window.
void handFocusBack(QWidget& closing);
// Hides a pop-up list and deletes it at the next turn of the event loop (it may still be inside
// one of its own signals); the focus it held goes back to its window.
void closeSkinList(std::unique_ptr<QListWidget>& list);
// A list that stays on its page: Space does to the current row what a click does to it.
void pressOnSpace(QListWidget& list, std::function<void(int row)> press);

// A drop-down box: a header image showing the current choice and a list that opens below it.
// The list is created on first use and destroyed when it closes.
class DropDownBox {
public:
    // `skin`, when given, must outlive the box; its list then follows the skin.
    DropDownBox(QWidget* window, layout::Rect header, layout::Rect list, std::vector<QString> entries,
                const SkinState* skin = nullptr);
    ~DropDownBox();
    void setChoice(int index) { choice_ = index; }
    int choice() const { return choice_; }
    bool isOpen() const { return list_ != nullptr; }
    const layout::Rect& header() const { return header_; }
    // Header click: opens or closes the list.
    void toggle();
    void close();
    // The entry `index` picked (a click, or Space in the list).
    void choose(int index);
    // The entry the user picked; the list closes and `onChosen` runs.
    std::function<void(int index)> onChosen;
    // Draws the header (normal or over image) with the current choice as its caption.
    void drawHeader(QPainter& painter, SkinState& skin, bool over) const;
    QListWidget* list() const { return list_.get(); }

private:
    QWidget* window_;
    const SkinState* skin_;
    layout::Rect header_, listRect_;
    std::vector<QString> entries_;
    int choice_ = 0;
    std::unique_ptr<QListWidget> list_;
};

}  // namespace tarvik::ui
