// The window's "Start with the desktop" switch: the skin's tick box and its label in the footer,
// a real check box to the keyboard and to screen readers.
#pragma once

#include <QCheckBox>

#include <functional>

#include "ui/Language.h"
#include "ui/qt/SkinCanvas.h"

namespace tarvik {

class StartWithDesktopBox : public QCheckBox {
public:
    // `skin` and the language lookup must outlive the box.
    StartWithDesktopBox(QWidget* window, ui::SkinState& skin, std::function<LanguageId()> language);
    // The label in the interface language (after a language or profile reload).
    void retranslate();

protected:
    void paintEvent(QPaintEvent* event) override;
    // The whole box answers the pointer, the label as well as the tick.
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }

private:
    ui::SkinState& skin_;
    std::function<LanguageId()> language_;
};

}  // namespace tarvik
