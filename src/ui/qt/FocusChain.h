// The keyboard path through a skinned window's owner-drawn controls: which row has the focus,
// Tab and Shift+Tab through the rows in reading order, arrow keys inside a group, Space to
// press, and the focus ring drawn around the row when the focus came from the keyboard.
#pragma once

#include <QColor>
#include <QRect>

#include <functional>
#include <optional>
#include <vector>

#include "ui/qt/ControlRow.h"
#include "ui/qt/SurfaceScale.h"

class QKeyEvent;
class QPainter;
class QWidget;

namespace tarvik::ui {

// A press from the keyboard or a screen reader is running: the windows it opens are worked from
// the keyboard too (SkinnedDialog). GUI thread only.
class KeyboardAction {
public:
    KeyboardAction() { ++depth_; }
    ~KeyboardAction() { --depth_; }
    KeyboardAction(const KeyboardAction&) = delete;
    KeyboardAction& operator=(const KeyboardAction&) = delete;
    static bool active() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};

class FocusChain {
public:
    // `scale` maps the rows' art coordinates to the host's own, for the ring's repaints.
    FocusChain(QWidget& host, const SurfaceScale& scale) : host_(host), scale_(scale) {}

    // The rows of the window as drawn now; the focus stays on the row of the same id, or, for a
    // row without one, on the same place when it still exists.
    void setRows(std::vector<ControlRow> rows);
    const std::vector<ControlRow>& rows() const { return rows_; }
    // The row holding the focus: a drawn row while the host has it, or the row of the focused widget.
    std::optional<int> focused() const;
    // Tab (forward) or Shift+Tab: the next row takes the focus; false when there is none.
    bool tab(bool forward);
    void focusRow(int row, bool fromKeyboard = true);
    // Arrow keys, Page Up/Down, Home/End, Space and Alt+Down on the focused drawn row; true when
    // the key was used.
    bool key(const QKeyEvent& event);
    // A press from the keyboard or a screen reader on row `row`.
    void press(int row);
    void setValue(int row, int value);
    // A mouse click hides the ring until the keyboard moves the focus again.
    void pointerUsed();
    // The ring around the focused row, in `color` with a black edge so it shows on any art.
    void drawRing(QPainter& painter, const QColor& color) const;
    QRect ringArea() const;
    // Runs after every press and value change made through the chain (keys, screen readers):
    // the window rebuilds its rows and draws again what changed.
    void setAfterPress(std::function<void()> afterPress) { afterPress_ = std::move(afterPress); }
    // Screen readers hear about these (the row's own accessible object sends them).
    void announceFocus() const;
    void announceState(int row) const;

private:
    std::optional<int> neighbourInGroup(int row, int step) const;
    bool stepValue(int row, int delta);
    void announceTextChanges(const std::vector<ControlRow>& before) const;

    // Asks the host to repaint the ring's area `art` (in art coordinates) on the screen.
    void repaintRing(const QRect& art) const;

    QWidget& host_;
    const SurfaceScale& scale_;
    std::vector<ControlRow> rows_;
    int focused_ = -1;
    bool ringShown_ = false;
    std::function<void()> afterPress_;
};

}  // namespace tarvik::ui
