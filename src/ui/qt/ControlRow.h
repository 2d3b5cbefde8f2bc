// One owner-drawn control of a skinned window as a row: where it is, how it looks, what it is to
// the keyboard and to assistive technology, its tip, and what pressing it does. A window lists
// its rows in reading order; the painter, the hover, the tips, the clicks, the focus chain, the
// focus ring and the accessible children all read them.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ui/SkinLayout.h"

class QPainter;
class QWidget;

namespace tarvik::ui {

// What a control is to a screen reader (and how the keyboard works it).
enum class ControlRole { PageTab, RadioButton, PushButton, ComboBox, List, Slider, CheckBox, Text, Link };

// A slider's range and its value now; `set` moves it (arrow keys, Page Up/Down, AT-SPI).
struct ControlValue {
    int minimum = 0, maximum = 0;
    std::function<int()> current;
    std::function<void(int value)> set;
    // The quantity a step stands for, as a screen reader reports the value (a DPI stage's dots
    // per inch, not its tick); unset: the step itself.
    std::function<int(int step)> quantity;
};

// How the row painter draws a row.
struct RowLook {
    enum class Kind {
        None,         // nothing: a link drawn with the page, or a real widget standing there
        ImageButton,  // the skin's normal or over image with `caption` centred on it
        TickBox,      // "/PaneMakingTick.png" when checked, "/Pane.png" when not
        Drawn,        // the page's own drawing (`paint`): sliders, drop-down boxes, swatches, value boxes
    };
    Kind kind = Kind::None;
    std::string normalImage, overImage;  // ImageButton
    QString caption;                     // ImageButton
    // Drawn: draws the control in its state now, `hovered` when the pointer is over it.
    std::function<void(QPainter& painter, bool hovered)> paint;
    // Whether the pointer over the row changes its drawing (an ImageButton always does).
    bool hovers = false;
};

struct ControlRow {
    // Names the control across rebuilds: the focus and the hover follow it, and the painter
    // compares a row with the one of the same id drawn before.
    QString id;
    layout::Rect rect;
    ControlRole role = ControlRole::PushButton;
    // Arrow keys move between neighbouring rows of one group (rates, stages, tabs, modes); 0: none.
    int group = 0;
    // The whole caption in the interface language, also where the drawn text is cut short.
    QString name;
    QString description;
    // What the control is set to, in words (a box's function, a chooser's entry): a screen reader
    // speaks it as the value, while `name` says what the control sets.
    QString valueText;
    // Space, a screen reader's "press" and a click all end here.
    std::function<void()> press;
    // A click at a point inside `rect`, for a control whose parts answer differently (a slider's
    // ticks); unset: a click anywhere inside is a press.
    std::function<void(int x, int y)> pressAt;
    // Checked (radio buttons, check boxes, the shown tab); nullopt: the control has no such state.
    std::function<std::optional<bool>()> checked;
    std::function<bool()> expanded;  // a combo box whose list is open
    std::optional<ControlValue> value;
    bool disabled = false;
    // A click on this row also reaches the next row under the same point (two buttons of the
    // footer that share an edge both answer there).
    bool clickGoesOn = false;
    // A real Qt widget (an edit field, a list) stands here: it takes the focus itself and is
    // described by Qt; the row only places it in the focus order.
    QWidget* widget = nullptr;
    RowLook look;
    // What the pointer resting on the row shows (a caption cut short, why a control is faded);
    // empty: no tip.
    QString toolTip;
    // Where the row is drawn and its tip answers, when more than `rect` (a slider with its
    // caption and numbers); unset: `rect`.
    std::optional<layout::Rect> area;
    // What the row shows besides its name, description, states and value (a lit count, the
    // labels of a slider): a change repaints it.
    QString shown;

    const layout::Rect& drawnArea() const { return area ? *area : rect; }
};

// The rows a click at (x, y) runs, in their order: the first row under the point, and after
// it the next ones under it while the row before says `clickGoesOn`. A real widget takes its
// own clicks: one that reaches the window is beside it.
std::vector<const ControlRow*> rowsClickedAt(std::span<const ControlRow> rows, int x, int y);

// The tip of the first row with one whose drawn area holds (x, y); empty: none.
QString toolTipAt(std::span<const ControlRow> rows, int x, int y);

// A click on a window: the rows under (x, y) take it, each as a press (or at its point); false
// when no row is there. A row is pressed the same whether it is disabled or not: the action
// itself refuses what the control cannot do, as it does for the pointer. `stop`, checked after
// each row, ends the click (the window was torn down).
bool clickRowAt(std::span<const ControlRow> rows, int x, int y, const std::function<bool()>& stop = {});

}  // namespace tarvik::ui
