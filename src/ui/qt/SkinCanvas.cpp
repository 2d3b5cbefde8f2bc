// Off-screen canvas scope, skin image drawing and caption text.
#include "ui/qt/SkinCanvas.h"

#include <QFontMetrics>

#include <QWidget>

#include "base/FileNames.h"

namespace tarvik::ui {

PaintScope::PaintScope(QImage& canvas, QWidget* target, int* copies, const SurfaceScale* scale)
    : painter_(&canvas), target_(target), copies_(copies), scale_(scale) {}

// The painter is ended before the copy is counted and the repaint requested, so the canvas is
// complete when the target draws it.
PaintScope::~PaintScope() {
    painter_.end();
    if (copies_) ++*copies_;
    if (!target_) return;
    // An empty copy area repaints the whole target. Otherwise the area is mapped to the target's
    // coordinates through the scale, or used as it is when there is no scale.
    if (copyRect_.isEmpty()) target_->update();
    else target_->update(scale_ ? scale_->changedArea(copyRect_) : copyRect_);
}

namespace {

// Only red, green and blue are kept; alpha is dropped.
Color fromQColor(const QColor& c) {
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}
QColor toQColor(Color c) { return QColor(c.red, c.green, c.blue); }

}  // namespace

void useSkin(SkinState& skin, const std::filesystem::path& folder, const QColor& picked) {
    skin.folder = folder;
    skin.colors = loadSkinColors(folder);
    skin.pickedColor = picked;
    // The picked color is adjusted by readableOn so it reads on the skin's face colors, and the
    // result becomes the text color.
    skin.textColor = toQColor(readableOn(fromQColor(picked), skin.colors.faces));
}

QColor textColorOn(const SkinState& skin, const QColor& background) {
    const Color surface = fromQColor(background);
    // The same adjustment as in useSkin, but against a single background only.
    return toQColor(readableOn(fromQColor(skin.pickedColor), std::span(&surface, 1)));
}

QColor listBackground(const SkinState& skin, int kind) {
    const auto& lists = skin.colors.lists;
    if (lists.empty()) return Qt::black;
    // The index is clamped to the last list color: with three list colors, kind 5 takes index 2.
    return toQColor(lists[std::min(static_cast<std::size_t>(kind), lists.size() - 1)]);
}

bool readsEverywhere(const SkinColors& colors, const QColor& picked) {
    const Color text = fromQColor(picked);
    // True only when the picked color keeps at least kMinimumContrast against the worst face color
    // and the worst list color.
    return lowestContrast(text, colors.faces) >= kMinimumContrast &&
           lowestContrast(text, colors.lists) >= kMinimumContrast;
}

void drawArt(QPainter& painter, const QImage& art, const QRect& area) {
    // Source mode replaces the area's pixels, alpha included, with the art's pixels at the same
    // place. SourceOver is restored afterwards for the drawing that follows.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), art, area);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void restoreArt(QPainter& painter, SkinState& skin, std::string_view name, const QRect& area) {
    std::filesystem::path file = skin.folder;
    file += pathFromUtf8(name);
    // A missing file leaves the area as it is.
    if (const QImage* art = skin.cache.get(file)) drawArt(painter, *art, area);
}

bool drawSkinImage(QPainter& painter, SkinState& skin, std::string_view name, int x, int y) {
    std::filesystem::path file = skin.folder;
    file += pathFromUtf8(name);  // names start with "/"
    const QImage* image = skin.cache.get(file);
    if (!image) return false;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(x, y, *image);
    return true;
}

QFont toQFont(const FontSpec& choice) {
    QFont font(toQString(choice.face));
    font.setStyleHint(QFont::SansSerif);  // the Windows faces are missing on most Linux desktops
    font.setPixelSize(choice.height);
    // A weight of 700 or more is bold; anything below is normal.
    font.setWeight(choice.weight >= 700 ? QFont::Bold : QFont::Normal);
    return font;
}

void drawCaption(QPainter& painter, const layout::Rect& rect, const QString& text, const QFont& font,
                 const QColor& color) {
    painter.setFont(font);
    painter.setPen(color);
    // Unlike drawLabel, the text stays on one line and keeps the given font size.
    painter.drawText(toQRect(rect), Qt::AlignCenter | Qt::TextSingleLine, text);
}

QFont fittedFont(QFont font, const QRect& rect, const QString& text, int flags, int smallest) {
    const auto fits = [&] {
        const QRect needed = QFontMetrics(font).boundingRect(rect, flags, text);
        return needed.width() <= rect.width() && needed.height() <= rect.height();
    };
    while (font.pixelSize() > smallest && !fits()) font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void drawLabel(QPainter& painter, const layout::Rect& rect, const QString& text, const QFont& font,
               const QColor& color) {
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    // Word wrap is part of the fitting, so a longer label first wraps and then shrinks.
    painter.setFont(fittedFont(font, toQRect(rect), text, flags));
    painter.setPen(color);
    painter.drawText(toQRect(rect), flags, text);
}

}  // namespace tarvik::ui
