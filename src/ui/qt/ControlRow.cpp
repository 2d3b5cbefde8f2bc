// Which rows a click reaches and running them; the tip under the pointer.
#include "ui/qt/ControlRow.h"

namespace tarvik::ui {

std::vector<const ControlRow*> rowsClickedAt(std::span<const ControlRow> rows, int x, int y) {
    std::vector<const ControlRow*> hits;
    for (const ControlRow& row : rows) {
        if (row.widget || !row.rect.contains(x, y)) continue;
        hits.push_back(&row);
        if (!row.clickGoesOn) break;
    }
    return hits;
}

QString toolTipAt(std::span<const ControlRow> rows, int x, int y) {
    for (const ControlRow& row : rows)
        if (!row.toolTip.isEmpty() && row.drawnArea().contains(x, y)) return row.toolTip;
    return {};
}

bool clickRowAt(std::span<const ControlRow> rows, int x, int y, const std::function<bool()>& stop) {
    // The actions are copied first: each may rebuild the window's rows.
    std::vector<std::function<void()>> actions;
    for (const ControlRow* row : rowsClickedAt(rows, x, y)) {
        if (row->pressAt) actions.push_back([at = row->pressAt, x, y] { at(x, y); });
        else actions.push_back(row->press);
    }
    for (const auto& action : actions) {
        if (action) action();
        if (stop && stop()) break;
    }
    return !actions.empty();
}

}  // namespace tarvik::ui
