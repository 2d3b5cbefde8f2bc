// The one painter of a skinned window's rows: draws each row by its look in its state now, and
// tells when a row's drawing changed since it was last drawn, so only that row is drawn again.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <map>

#include "ui/qt/ControlRow.h"
#include "ui/qt/SkinCanvas.h"

namespace tarvik::ui {

class RowPainter {
public:
    // Draws `row` as it looks now, in its over state when `hovered`. `art`, when given, is the
    // page image under the rows: a look drawn with see-through parts is drawn on it afresh.
    void paint(QPainter& painter, SkinState& skin, const ControlRow& row, bool hovered, const QImage* art = nullptr);
    // Everything the row's drawing depends on, in one text: two equal states draw the same.
    static QString stateOf(const ControlRow& row, bool hovered);

private:
    // An image button's image with its caption, composed once per state and drawn in one step
    // while the image file, caption, font and color stay the same.
    struct Composed {
        qint64 imageKey = 0;
        QString caption;
        QFont font;
        QRgb color = 0;
        QImage image;
    };
    const QImage* composed(const ControlRow& row, bool over, SkinState& skin);
    void paintImageButton(QPainter& painter, SkinState& skin, const ControlRow& row, bool hovered);

    std::map<std::pair<QString, bool>, Composed> composed_;
};

}  // namespace tarvik::ui
