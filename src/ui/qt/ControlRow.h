// One owner-drawn control of a skinned window as a row: where it is, what it is to the
// keyboard and to assistive technology, and what pressing it does. A page lists its rows in
// reading order; the focus chain, the focus ring and the accessible children all read them.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <span>

#include "ui/SkinLayout.h"

class QWidget;

namespace tarvik::ui {

// What a control is to a screen reader (and how the keyboard works it).
enum class ControlRole { PageTab, RadioButton, PushButton, ComboBox, List, Slider, CheckBox, Text, Link };

// A slider's range and its value now; `set` moves it (arrow keys, Page Up/Down, AT-SPI).
struct ControlValue {
    int minimum = 0, maximum = 0;
    std::function<int()> current;
    std::function<void(int value)> set;
};

struct ControlRow {
    layout::Rect rect;
    ControlRole role = ControlRole::PushButton;
    // Arrow keys move between neighbouring rows of one group (rates, stages, tabs, modes); 0: none.
    int group = 0;
    // The whole caption in the interface language, also where the drawn text is cut short.
    QString name;
    QString description;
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
    // A real Qt widget (an edit field, a list) stands here: it takes the focus itself and is
    // described by Qt; the row only places it in the focus order.
    QWidget* widget = nullptr;
};

// A click on a page: the first row under (x, y) takes it, as a press (or at its point); false
// when no row is there. A row is pressed the same whether it is disabled or not: the action
// itself refuses what the control cannot do, as it does for the pointer.
inline bool clickRowAt(std::span<const ControlRow> rows, int x, int y) {
    for (const ControlRow& row : rows) {
        // A real widget takes its own clicks: one that reaches the page is beside it.
        if (row.widget || !row.rect.contains(x, y)) continue;
        // Copied first: the action may rebuild the page's rows.
        if (row.pressAt) std::function<void(int, int)>(row.pressAt)(x, y);
        else if (row.press) std::function<void()>(row.press)();
        return true;
    }
    return false;
}

}  // namespace tarvik::ui
