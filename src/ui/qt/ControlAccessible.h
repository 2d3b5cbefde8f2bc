// Accessible objects for the owner-drawn controls: a window that holds a FocusChain shows its
// rows to assistive technology as children with name, role, states, value and actions, beside
// the real Qt widgets it holds; focus, state and value changes are announced.
#pragma once

class QWidget;

namespace tarvik::ui {

class FocusChain;
class SurfaceScale;

// A window whose drawn controls are rows of a FocusChain.
class ControlHost {
public:
    virtual ~ControlHost() = default;
    virtual FocusChain& focusChain() = 0;
    // How the window's art (where the rows are) maps to the window on the screen.
    virtual const SurfaceScale& surfaceScale() const = 0;
};

// Makes Qt describe every ControlHost window through its rows. Call at the end of the host's
// constructor: an object described while still being built is described again.
void adoptControlAccessibility(QWidget& host);

// `widget` only shows what a row of its window tells screen readers (the text of a chooser, a
// captured key): it is left out of the window's accessible children, so nothing is read twice.
void showOnlyThroughRows(QWidget& widget);

void announceFocus(QWidget& host, int row);
// The row's name, description or value text changed while it stayed in place.
void announceTexts(QWidget& host, int row, bool name, bool description, bool value);
// The row's checked, expanded or name changed (a press).
void announceState(QWidget& host, int row);
void announceValue(QWidget& host, int row);

}  // namespace tarvik::ui
