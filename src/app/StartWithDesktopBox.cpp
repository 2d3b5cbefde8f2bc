// The footer's tick box drawn from the skin's "Pane" art, its label in the skin's text color.
#include "app/StartWithDesktopBox.h"

#include <QPainter>

#include "ui/SkinLayout.h"
#include "ui/TextCatalogue.h"
#include "ui/qt/QtConvert.h"
#include "ui/qt/SurfaceScale.h"

namespace tarvik {

StartWithDesktopBox::StartWithDesktopBox(QWidget* window, ui::SkinState& skin, std::function<LanguageId()> language)
    : QCheckBox(window), skin_(skin), language_(std::move(language)) {
    ui::placeOnSurface(*this, ui::toQRect(layout::kStartWithDesktop));
    // Tab reaches the box through the window's focus chain, in reading order.
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::PointingHandCursor);
    retranslate();
}

void StartWithDesktopBox::retranslate() {
    setText(ui::toQString(dialogText(DialogText::StartWithDesktop, language_())));
    update();
}

void StartWithDesktopBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int tickTop = (height() - layout::kTickBox.height) / 2;
    ui::drawSkinImage(painter, skin_, isChecked() ? "/PaneMakingTick.png" : "/Pane.png", 2, tickTop);
    const QRect label = rect().adjusted(layout::kTickBox.width + 8, 0, 0, 0);
    constexpr int flags = Qt::AlignLeft | Qt::AlignVCenter;
    painter.setFont(ui::fittedFont(skin_.textFont, label, text(), flags));
    painter.setPen(skin_.textColor);
    painter.drawText(label, flags, text());
    if (hasFocus()) {
        painter.setPen(QPen(skin_.textColor, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

}  // namespace tarvik
