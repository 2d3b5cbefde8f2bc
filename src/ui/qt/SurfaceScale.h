// How a skinned window's art maps to the window on a screen too small for the art: one factor that
// painting, clicks, hover, tips, the focus ring, the widgets standing on the art and accessibility read.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QTransform>

class QWidget;

namespace tarvik::ui {

class SurfaceScale {
public:
    // Below this the art's smallest texts no longer read: a screen smaller still shows part of the window.
    static constexpr double kSmallest = 0.5;

    SurfaceScale() = default;
    // The largest factor at which `art` fits inside `room`, never above 1: art that fits is
    // copied pixel for pixel, as crisp as it was drawn.
    static SurfaceScale fitting(QSize art, QSize room);

    double factor() const { return factor_; }
    bool isIdentity() const { return factor_ == 1.0; }
    QTransform transform() const { return QTransform::fromScale(factor_, factor_); }

    // The window's size for art of size `art`: whole pixels, never more than the room it was fitted to.
    QSize toWindow(QSize art) const;
    // The window pixels that show `art`, edges rounded to the nearest pixel.
    QRect toWindow(const QRect& art) const;
    // The window pixels a change of `art` reaches: one pixel more each side, where smoothing spreads it.
    QRect changedArea(const QRect& art) const;
    // A length of the art (a list's line) in window pixels, never below 1.
    int toWindow(int length) const;
    // The art point under window point `point`.
    QPoint toArt(QPointF point) const;

    bool operator==(const SurfaceScale&) const = default;

private:
    explicit SurfaceScale(double factor) : factor_(factor) {}

    double factor_ = 1.0;
};

// Places `child`, a widget standing on a skinned window's art, over `art` (art coordinates); the
// window keeps it there, scaled, when its scale changes. Outside a skinned window: `art` as it is.
// Its font, as it stood at the first placement, is scaled with it.
void placeOnSurface(QWidget& child, const QRect& art);
// `art` (a list line's size) in pixels of the window holding `widget`.
QSize sizeOnSurface(const QWidget& widget, QSize art);
// Places every widget placed on `window`'s art again, at the window's scale now.
void placeAgainOnSurface(QWidget& window);

}  // namespace tarvik::ui
