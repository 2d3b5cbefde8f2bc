// The art-to-window factor of a skinned window, and the widgets placed on its art.
#include "ui/qt/SurfaceScale.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "ui/qt/ControlAccessible.h"

namespace tarvik::ui {

// Takes the smaller of the two ratios, capped at 1 and held at kSmallest or above; an empty art or
// room gives the identity. Example: art 800x600 in room 1200x500 gives min(1, 1.5, 0.833) = 0.833;
// in room 300x200 the 0.333 is raised to 0.5, so the window overflows the room.
SurfaceScale SurfaceScale::fitting(QSize art, QSize room) {
    if (art.isEmpty() || room.isEmpty()) return {};
    const double across = static_cast<double>(room.width()) / art.width();
    const double down = static_cast<double>(room.height()) / art.height();
    const double factor = std::min({1.0, across, down});
    return SurfaceScale(std::max(factor, kSmallest));
}

QSize SurfaceScale::toWindow(QSize art) const {
    if (isIdentity()) return art;
    // Rounded down: a size rounded up would stick out of the room by a pixel.
    return {static_cast<int>(std::floor(art.width() * factor_ + 1e-9)),
            static_cast<int>(std::floor(art.height() * factor_ + 1e-9))};
}

QRect SurfaceScale::toWindow(const QRect& art) const {
    if (isIdentity()) return art;
    // Both edges are scaled and the right and bottom are taken one pixel in, so neighbouring art
    // rects stay touching: at 0.5, art x 10..19 becomes window x 5..9.
    const auto scaled = [this](int v) { return static_cast<int>(std::lround(v * factor_)); };
    return QRect(QPoint(scaled(art.left()), scaled(art.top())),
                 QPoint(scaled(art.left() + art.width()) - 1, scaled(art.top() + art.height()) - 1));
}

QRect SurfaceScale::changedArea(const QRect& art) const {
    if (isIdentity() || art.isEmpty()) return art;
    return transform().mapRect(QRectF(art)).toAlignedRect().adjusted(-1, -1, 1, 1);
}

int SurfaceScale::toWindow(int length) const {
    if (isIdentity()) return length;
    return std::max(1, static_cast<int>(std::lround(length * factor_)));
}

QPoint SurfaceScale::toArt(QPointF point) const {
    if (isIdentity()) return point.toPoint();
    // Floor, not round, picks the art pixel that holds the window point: at 0.5, window x 3.9
    // gives 7.8 and so art x 7.
    return {static_cast<int>(std::floor(point.x() / factor_)), static_cast<int>(std::floor(point.y() / factor_))};
}

namespace {

constexpr char kArtGeometry[] = "tarvikArtGeometry";
constexpr char kArtFont[] = "tarvikArtFont";

}  // namespace

void placeOnSurface(QWidget& child, const QRect& art) {
    // Kept on the child so placeAgainOnSurface can place it again when the scale changes.
    child.setProperty(kArtGeometry, art);
    const auto* host = dynamic_cast<const ControlHost*>(child.window());
    const SurfaceScale scale = host ? host->surfaceScale() : SurfaceScale();
    child.setGeometry(scale.toWindow(art));
    // The base font is stored only at the first placement with a non-identity scale, so a font set
    // before then still counts as the base.
    if (!child.property(kArtFont).isValid()) {
        if (scale.isIdentity()) return;  // nothing to scale, and the font may still be set after
        child.setProperty(kArtFont, child.font());
    }
    QFont font = child.property(kArtFont).value<QFont>();
    // Pixel-sized fonts go through toWindow and stay at 1 pixel or more; point-sized fonts are
    // multiplied by the factor.
    if (font.pixelSize() > 0) font.setPixelSize(scale.toWindow(font.pixelSize()));
    else font.setPointSizeF(font.pointSizeF() * scale.factor());
    child.setFont(font);
}

QSize sizeOnSurface(const QWidget& widget, QSize art) {
    const auto* host = dynamic_cast<const ControlHost*>(widget.window());
    if (!host) return art;
    return {host->surfaceScale().toWindow(art.width()), host->surfaceScale().toWindow(art.height())};
}

void placeAgainOnSurface(QWidget& window) {
    for (QWidget* child : window.findChildren<QWidget*>()) {
        const QVariant art = child->property(kArtGeometry);
        if (art.isValid()) placeOnSurface(*child, art.toRect());
    }
}

}  // namespace tarvik::ui
