// Drawing rows by their looks, and their drawn states.
#include "ui/qt/RowPainter.h"

#include "base/FileNames.h"
#include "ui/qt/SkinWidgets.h"

namespace tarvik::ui {

// Dispatches on the look's kind alone. None draws nothing, and a Drawn row without a `paint`
// callback draws nothing as well.
void RowPainter::paint(QPainter& painter, SkinState& skin, const ControlRow& row, bool hovered, const QImage* art) {
    switch (row.look.kind) {
    case RowLook::Kind::None: return;
    case RowLook::Kind::ImageButton: paintImageButton(painter, skin, row, hovered); return;
    case RowLook::Kind::TickBox: {
        // An unset `checked`, or one that returns nullopt, draws the box unticked.
        const bool on = row.checked && row.checked().value_or(false);
        // The page art under the box is copied back first, so a see-through tick image is drawn on
        // clean art rather than over the previous tick.
        if (art) drawArt(painter, *art, toQRect(row.rect));
        drawTickBox(painter, skin, row.rect, on);
        return;
    }
    case RowLook::Kind::Drawn:
        if (row.look.paint) row.look.paint(painter, hovered);
        return;
    }
}

QString RowPainter::stateOf(const ControlRow& row, bool hovered) {
    const RowLook& look = row.look;
    // The kind's number comes first. Each later part follows a 0x1f separator, so "ab" then "c"
    // gives a different text from "a" then "bc".
    QString state = QString::number(static_cast<int>(look.kind));
    const auto add = [&state](const QString& part) { state += QChar(0x1f) + part; };
    add(look.caption);
    add(QString::fromStdString(look.normalImage));
    add(row.name);
    add(row.description);
    add(row.valueText);
    add(row.shown);
    const std::optional<bool> checked = row.checked ? row.checked() : std::nullopt;
    add(checked ? QString::number(*checked) : QString());
    add(row.value && row.value->current ? QString::number(row.value->current()) : QString());
    add(QString::number(row.disabled));
    // The pointer counts only for a look that changes when hovered, so moving over any other row
    // leaves its state equal and it is not drawn again.
    add(QString::number(hovered && (look.hovers || look.kind == RowLook::Kind::ImageButton)));
    return state;
}

// The cached image is keyed by row id and over state. It is rebuilt only when the skin image's
// cache key, the caption, the font or the color differ from what it was composed with. It returns
// null when the skin cache has no such file.
const QImage* RowPainter::composed(const ControlRow& row, bool over, SkinState& skin) {
    std::filesystem::path file = skin.folder;
    file += pathFromUtf8(over ? row.look.overImage : row.look.normalImage);
    const QImage* image = skin.cache.get(file);
    if (!image) return nullptr;
    Composed& c = composed_[{row.id, over}];
    const QString& caption = row.look.caption;
    if (c.image.isNull() || c.imageKey != image->cacheKey() || c.caption != caption || c.font != skin.textFont ||
        c.color != skin.textColor.rgba()) {
        // The new image has the skin image's size and starts transparent, so the image's own
        // see-through parts stay see-through.
        c = {image->cacheKey(), caption, skin.textFont, skin.textColor.rgba(),
             QImage(image->size(), QImage::Format_ARGB32_Premultiplied)};
        c.image.fill(Qt::transparent);
        QPainter p(&c.image);
        p.drawImage(0, 0, *image);
        if (!caption.isEmpty())
            drawCaption(p, {0, 0, row.rect.width(), row.rect.height()}, caption, skin.textFont, skin.textColor);
    }
    return &c.image;
}

void RowPainter::paintImageButton(QPainter& painter, SkinState& skin, const ControlRow& row, bool hovered) {
    if (const QImage* image = composed(row, hovered, skin)) {
        // Set explicitly because drawArt and other drawing may leave the painter in another
        // composition mode.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(row.rect.left, row.rect.top, *image);
    } else if (!row.look.caption.isEmpty()) {
        drawCaption(painter, row.rect, row.look.caption, skin.textFont, skin.textColor);  // image missing: text only
    }
}

}  // namespace tarvik::ui
