// What a page adds to the main window: its static drawing (group captions, labels) and its
// controls as rows, which the window paints, hovers, tips and focuses. The Basic and Advanced
// pages plug in here.
#pragma once

#include <QPainter>
#include <QRect>
#include <QString>

#include <vector>

#include "ui/qt/ControlRow.h"
#include "ui/qt/SkinCanvas.h"

namespace tarvik {

class ShellPage {
public:
    virtual ~ShellPage() = default;
    virtual void build(QPainter& painter, ui::SkinState& skin) = 0;
    virtual void destroyControls() = 0;
    // A click outside the window's own regions; true when the page took it.
    virtual bool click(int x, int y) = 0;
    // The page's controls in reading order: how each looks, the keyboard's focus stops and what
    // screen readers see. Rows are built from the page's state at each call; after a change the
    // window rebuilds them and draws again those whose drawing changed.
    virtual std::vector<ui::ControlRow> controls() { return {}; }
};

}  // namespace tarvik
